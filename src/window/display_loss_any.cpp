#include "window/display.h"

namespace zobrik {

// The Windows desktop does not go away under a running program, and the page's canvas stays as
// long as the game runs: only a loss told to the watch is one.
std::unique_ptr<DisplayWatch> watch_display(SDL_Window* /*window*/) {
    return std::make_unique<DisplayWatch>();
}

std::optional<std::string> DisplayWatch::lost() const {
    return reported_loss_;
}

}  // namespace zobrik
