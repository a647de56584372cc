#pragma once

#include <SDL.h>

namespace zobrik {

// Fills the rectangle, clipped to the surface, with a colour in the surface's format.
void fill_rect(SDL_Surface* surface, const SDL_Rect& rect, Uint32 colour);

// Copies the area of `source` to `at` on `target`, as an opaque blit does; the area lies within
// both surfaces.
void copy_rect(SDL_Surface* source, const SDL_Rect& area, SDL_Surface* target, SDL_Point at);

}  // namespace zobrik
