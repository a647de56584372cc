#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <optional>

namespace zobrik {

// What SDL knows of the window in the terms of the system beneath it, when that is this one (X11
// or Wayland).
inline std::optional<SDL_SysWMinfo> system_window(SDL_Window* window, SDL_SYSWM_TYPE system) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != system) {
        return std::nullopt;
    }
    return info;
}

// Symbols of an X library SDL loaded (by default Xlib itself), or null where it is not loaded or
// older than the symbol.
template <typename Function>
Function* x_library_function(const char* name, const char* library_name = "libX11.so.6") {
    void* library = dlopen(library_name, RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return nullptr;
    }
    auto* function = reinterpret_cast<Function*>(dlsym(library, name));
    dlclose(library);  // SDL keeps it loaded
    return function;
}

}  // namespace zobrik
