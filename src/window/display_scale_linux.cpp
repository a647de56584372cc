#include <charconv>
#include <cstring>

#include "window/display.h"
#include "window/system_window_linux.h"

namespace zobrik {

// An X desktop tells its programs its scale through the Xft.dpi resource: 96 at 1x, 192 at 2x.
// SDL does not read it. It is read from SDL's own connection, through the X library SDL loaded.
int desktop_scale(SDL_Window* window) {
    const std::optional<SDL_SysWMinfo> x11 = system_window(window, SDL_SYSWM_X11);
    if (!x11) {
        return 1;  // Wayland: the window's pixels are at the output's scale
    }
    const auto resource = x_library_function<decltype(XGetDefault)>("XGetDefault");
    const char* dpi = resource != nullptr ? resource(x11->info.x11.display, "Xft", "dpi") : nullptr;
    double value = 96;
    if (dpi != nullptr) {
        std::from_chars(dpi, dpi + std::strlen(dpi), value);
    }
    return scale_of_dpi(value);
}

}  // namespace zobrik
