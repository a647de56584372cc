#pragma once

#include <SDL.h>

namespace zobrik {

// The screensaver waits while the window is in sight (held) and may run while it is minimised or
// hidden (let go). Holding what is held, or letting go of what is not, changes nothing.
void hold_screensaver(SDL_Window* window, bool held);

}  // namespace zobrik
