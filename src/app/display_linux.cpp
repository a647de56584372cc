#include <SDL_syswm.h>
#include <dlfcn.h>
#include <wayland-client.h>

#include <charconv>
#include <cstring>
#include <string_view>

#include "app/display.h"

namespace zobrik {

std::optional<std::string> lost_display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) {
        return std::nullopt;  // a lost X connection ends the program in Xlib, with status 1
    }
    const int error = wl_display_get_error(info.info.wl.display);
    if (error == 0) {
        return std::nullopt;
    }
    return "lost the connection to the Wayland display: " + std::string(std::strerror(error));
}

// An X desktop tells its programs its scale through the Xft.dpi resource: 96 at 1x, 192 at 2x.
// SDL does not read it. It is read from SDL's own connection, through the X library SDL loaded.
int desktop_scale(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return 1;  // Wayland: the window's pixels are at the output's scale
    }
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return 1;
    }
    const auto resource = reinterpret_cast<decltype(&XGetDefault)>(dlsym(library, "XGetDefault"));
    const char* dpi = resource != nullptr ? resource(info.info.x11.display, "Xft", "dpi") : nullptr;
    double value = 96;
    if (dpi != nullptr) {
        std::from_chars(dpi, dpi + std::strlen(dpi), value);
    }
    dlclose(library);
    return scale_of_dpi(value);
}

}  // namespace zobrik
