#include "app/display.h"

namespace zobrik {

std::optional<std::string> lost_display(SDL_Window* /*window*/) {
    return std::nullopt;  // the page's canvas stays as long as the game runs
}

}  // namespace zobrik
