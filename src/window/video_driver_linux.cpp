#include <string_view>

#include "window/video_driver.h"

namespace zobrik {
namespace {

// What desktops match the window with, to its desktop entry and icon.
constexpr const char* APP_ID = "org.zobrik.Zobrik";

}  // namespace

void prepare_video_drivers() {
    // Read when the video starts.
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", APP_ID, 0);
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", APP_ID, 0);
    // A compositor that asks its windows to draw their own decorations (a kiosk's) would have SDL
    // close the window as it opens unless SDL leaves the decorations to libdecor.
    SDL_setenv("SDL_VIDEO_WAYLAND_PREFER_LIBDECOR", "1", 0);
}

Uint32 prepare_window_for_driver() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "x11") {
        // The plain shared-memory path of the window surface costs a tenth of the GL path that
        // SDL may pick otherwise, for the same pixels.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Any size, the picture whole in its middle: a small screen, maximised, fullscreen, a tile.
        return SDL_WINDOW_RESIZABLE;
    }
    if (driver == "wayland") {
        // The window's pixels are not SDL's (see window_pixels_linux.cpp). A Wayland desktop that
        // maximises or tiles a window breaks the connection of a client that keeps its size, so
        // the window takes any size, the picture whole in its middle; it also has its pixels at
        // the output's scale.
        return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    }
    return 0;
}

}  // namespace zobrik
