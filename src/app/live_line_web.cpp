#include <emscripten.h>

#include "app/live_line.h"

namespace zobrik {

// The page's line, visually hidden, that screen readers announce (index.html); a page without one
// hears nothing.
void say(const std::string& line) {
    EM_ASM(
        {
            const said = document.getElementById("said");
            if (said) {
                said.textContent = UTF8ToString($0);
            }
        },
        line.c_str());
}

}  // namespace zobrik
