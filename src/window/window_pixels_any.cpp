#include "window/window_pixels.h"

namespace zobrik {

// X11 (through shared memory), Windows and the browser's canvas take only the changed areas of
// SDL's window surface.
std::unique_ptr<WindowPixels> window_pixels(SDL_Window* window) {
    return sdl_window_pixels(window);
}

}  // namespace zobrik
