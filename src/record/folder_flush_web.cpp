#include <emscripten.h>

#include <array>

#include "record/folder_flush.h"

namespace zobrik {
namespace {

// Writes the folders that the browser keeps back to its storage, in one IndexedDB transaction:
// the browser then holds the old files or the new, never some of each. Gives whether it did,
// the reason written to `why` when not.
// (JavaScript, which the C++ formatter would break.)
// clang-format off
EM_ASYNC_JS(int, write_back_to_browser, (char* why, int why_size), {
    const failure = await new Promise(function(resolve) { FS.syncfs(false, resolve); });
    if (!failure) {
        return 1;
    }
    stringToUTF8(String(failure), why, why_size);
    return 0;
});
// clang-format on

}  // namespace

bool flush_folder(const std::filesystem::path& file, std::string& why) {
    std::array<char, 512> reason{};
    if (write_back_to_browser(reason.data(), static_cast<int>(reason.size())) != 0) {
        return true;
    }
    why = file.string() + ": the browser did not keep it (" + reason.data() + ")";
    return false;
}

}  // namespace zobrik
