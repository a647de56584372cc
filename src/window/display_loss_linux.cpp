#include <wayland-client.h>

#include <cstring>

#include "window/display.h"
#include "window/system_window_linux.h"

namespace zobrik {
namespace {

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

// A Wayland connection keeps its error, which each frame asks for. Xlib ends the program when its
// connection is lost, unless it has a handler to call instead (from version 1.8); the program then
// goes on, and Xlib's calls on that connection do nothing.
std::unique_ptr<DisplayWatch> watch_display(SDL_Window* window) {
    auto watch = std::make_unique<DisplayWatch>();
    if (const std::optional<SDL_SysWMinfo> wayland = system_window(window, SDL_SYSWM_WAYLAND)) {
        watch->wayland_ = wayland->info.wl.display;
        return watch;
    }
    const std::optional<SDL_SysWMinfo> x11 = system_window(window, SDL_SYSWM_X11);
    if (!x11) {
        return watch;
    }
    const auto on_exit =
        x_library_function<decltype(XSetIOErrorExitHandler)>("XSetIOErrorExitHandler");
    const auto on_error = x_library_function<decltype(XSetIOErrorHandler)>("XSetIOErrorHandler");
    if (on_exit != nullptr && on_error != nullptr) {
        on_error(say_nothing);
        on_exit(x11->info.x11.display, report_lost_x_display, watch.get());
    }
    return watch;
}

std::optional<std::string> DisplayWatch::lost() const {
    if (reported_loss_ || wayland_ == nullptr) {
        return reported_loss_;
    }
    const int error = wl_display_get_error(static_cast<wl_display*>(wayland_));
    if (error == 0) {
        return std::nullopt;
    }
    return "lost the connection to the Wayland display: " + std::string(std::strerror(error));
}

}  // namespace zobrik
