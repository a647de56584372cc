#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace zobrik {

// Why the connection to the display is gone, if it is. SDL reports a lost Wayland connection as
// a request to close the window; this tells the two apart.
std::optional<std::string> lost_display(SDL_Window* window);

}  // namespace zobrik
