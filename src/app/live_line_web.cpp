#include <emscripten.h>

#include "app/live_line.h"

namespace zobrik {
namespace {

// The page's line, visually hidden, that screen readers announce (index.html); a page without one
// hears nothing. (JavaScript, which the C++ formatter would break.)
// clang-format off
EM_JS(void, put_on_live_line, (const char* line), {
    const said = document.getElementById("said");
    if (said) {
        said.textContent = UTF8ToString(line);
    }
});
// clang-format on

}  // namespace

void say(const std::string& line) {
    put_on_live_line(line.c_str());
}

}  // namespace zobrik
