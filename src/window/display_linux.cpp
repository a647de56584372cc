#include <SDL_syswm.h>
#include <dlfcn.h>
#include <wayland-client.h>

#include <charconv>
#include <cstring>
#include <string_view>

#include "window/display.h"

namespace zobrik {

namespace {

// Symbols of the X library SDL loaded, or null where it is not loaded or older than the symbol.
template <typename Function>
Function* x_library_function(const char* name) {
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return nullptr;
    }
    auto* function = reinterpret_cast<Function*>(dlsym(library, name));
    dlclose(library);  // SDL keeps it loaded
    return function;
}

// Xlib's own report of a lost connection, a paragraph, is left out: the loss is said once, at the
// end, with what became of the score.
int say_nothing(Display* /*display*/) {
    return 0;
}

// The loss comes to the frame as a request to close the window, as it does on Wayland.
void report_lost_x_display(Display* /*display*/, void* watch) {
    static_cast<DisplayWatch*>(watch)->report_loss("lost the connection to the X display");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

}  // namespace

// Xlib ends the program when its connection is lost, unless it has a handler to call instead
// (from version 1.8); the program then goes on, and Xlib's calls on that connection do nothing.
std::unique_ptr<DisplayWatch> watch_display(SDL_Window* window) {
    auto watch = std::make_unique<DisplayWatch>();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return watch;
    }
    const auto on_exit =
        x_library_function<decltype(XSetIOErrorExitHandler)>("XSetIOErrorExitHandler");
    const auto on_error = x_library_function<decltype(XSetIOErrorHandler)>("XSetIOErrorHandler");
    if (on_exit != nullptr && on_error != nullptr) {
        on_error(say_nothing);
        on_exit(info.info.x11.display, report_lost_x_display, watch.get());
    }
    return watch;
}

std::optional<std::string> DisplayWatch::lost(SDL_Window* window) const {
    if (reported_loss_) {
        return reported_loss_;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) {
        return std::nullopt;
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
    const auto resource = x_library_function<decltype(XGetDefault)>("XGetDefault");
    const char* dpi = resource != nullptr ? resource(info.info.x11.display, "Xft", "dpi") : nullptr;
    double value = 96;
    if (dpi != nullptr) {
        std::from_chars(dpi, dpi + std::strlen(dpi), value);
    }
    return scale_of_dpi(value);
}

}  // namespace zobrik
