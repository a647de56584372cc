#include "window/display.h"

namespace zobrik {

// The program declares itself aware of each monitor's DPI (its manifest), so that Windows does not
// stretch it blurry: sizes are then the monitor's own pixels, 96 DPI at 100 %.
int desktop_scale(SDL_Window* window) {
    float dpi = 96;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), nullptr, &dpi, nullptr) != 0) {
        return 1;
    }
    return scale_of_dpi(dpi);
}

}  // namespace zobrik
