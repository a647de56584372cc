#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace zobrik {

// Why the connection to the display is gone, if it is. SDL reports a lost Wayland connection as
// a request to close the window; this tells the two apart.
std::optional<std::string> lost_display(SDL_Window* window);

// The desktop's scale for the window, as a whole number: the largest not above what the desktop
// asks for (2 at 200 %, 1 at 150 %), at least 1. Where window sizes are in the desktop's units
// and the window has pixels at its scale (on Wayland), 1.
int desktop_scale(SDL_Window* window);

// The whole scale a desktop's setting of so many dots per inch asks for: the largest not above
// dpi / 96, at least 1. A setting that is no sensible number of dots per inch (not a finite number
// from 48 to 960: a typing error, or a value meant for another setting) gives 1.
int scale_of_dpi(double dpi);

}  // namespace zobrik
