#include "window/display.h"

namespace zobrik {

// The page shows the canvas at its size in CSS pixels, and the browser scales it up without
// smoothing (the page's style) at any ratio of device pixels.
int desktop_scale(SDL_Window* /*window*/) {
    return 1;
}

}  // namespace zobrik
