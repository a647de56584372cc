#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

namespace zobrik {

// All of a window's pixels, in memory to draw on, and the way their changed areas reach the
// screen.
class WindowPixels {
  public:
    WindowPixels() = default;
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;
    virtual ~WindowPixels() = default;

    // The window's size in pixels; null when the window has nothing to draw on, with SDL's error
    // saying why.
    virtual SDL_Surface* surface() = 0;

    // Puts these areas of the surface on screen, and any that an earlier call had to hold back.
    // Nothing when there are none.
    virtual void show(const std::vector<SDL_Rect>& areas) = 0;
};

// SDL's own window surface.
std::unique_ptr<WindowPixels> sdl_window_pixels(SDL_Window* window);

// The pixels this system shows at least cost: on Wayland, buffers of our own that only the
// changed areas are copied into; elsewhere SDL's window surface.
std::unique_ptr<WindowPixels> window_pixels(SDL_Window* window);

}  // namespace zobrik
