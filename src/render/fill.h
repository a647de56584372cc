#pragma once

#include <SDL.h>

namespace zobrik {

// Fills the rectangle, clipped to the surface, with a colour in the surface's format.
void fill_rect(SDL_Surface* surface, const SDL_Rect& rect, Uint32 colour);

}  // namespace zobrik
