#include "app/display.h"

namespace zobrik {

std::optional<std::string> lost_display(SDL_Window* /*window*/) {
    return std::nullopt;  // the Windows desktop does not go away under a running program
}

}  // namespace zobrik
