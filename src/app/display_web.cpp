#include "app/display.h"

namespace zobrik {

std::optional<std::string> lost_display(SDL_Window* /*window*/) {
    return std::nullopt;  // the page's canvas stays as long as the game runs
}

// The page shows the canvas at its size in CSS pixels, and the browser scales it up without
// smoothing (the page's style) at any ratio of device pixels.
int desktop_scale(SDL_Window* /*window*/) {
    return 1;
}

}  // namespace zobrik
