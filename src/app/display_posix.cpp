#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>

#include "app/display.h"

namespace zobrik {

std::optional<std::string> lost_display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) {
        return std::nullopt;  // a lost X connection ends the program in Xlib, with status 1
    }
    // SDL has loaded the Wayland client library itself; only its connection knows its error.
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return std::nullopt;
    }
    const auto connection_error =
        reinterpret_cast<int (*)(wl_display*)>(dlsym(library, "wl_display_get_error"));
    const int error = connection_error != nullptr ? connection_error(info.info.wl.display) : 0;
    dlclose(library);
    if (error == 0) {
        return std::nullopt;
    }
    return "lost the connection to the Wayland display: " + std::string(std::strerror(error));
}

}  // namespace zobrik
