#include <emscripten.h>

#include "app/record_place.h"

namespace zobrik {
namespace {

// The folder's files live in the page's memory; the browser keeps a copy in IndexedDB, which the
// record's store brings in first and writes back after (see the record library's lock).
// (JavaScript, which the C++ formatter would break.)
// clang-format off
EM_JS(void, mount_browser_folder, (const char* folder), {
    const path = UTF8ToString(folder);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
});
// clang-format on

constexpr const char* RECORD_FOLDER = "/zobrik";

}  // namespace

std::filesystem::path prepare_record_place() {
    mount_browser_folder(RECORD_FOLDER);
    return std::filesystem::path(RECORD_FOLDER) / "record";
}

}  // namespace zobrik
