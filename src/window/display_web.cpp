#include "window/display.h"

namespace zobrik {

// The page's canvas stays as long as the game runs.
std::unique_ptr<DisplayWatch> watch_display(SDL_Window* /*window*/) {
    return std::make_unique<DisplayWatch>();
}

std::optional<std::string> DisplayWatch::lost(SDL_Window* /*window*/) const {
    return reported_loss_;
}

// The page shows the canvas at its size in CSS pixels, and the browser scales it up without
// smoothing (the page's style) at any ratio of device pixels.
int desktop_scale(SDL_Window* /*window*/) {
    return 1;
}

}  // namespace zobrik
