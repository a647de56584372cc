#pragma once

#include <SDL.h>

namespace zobrik {

// Filling and copying the pixels of the game's surfaces.

// Fills the rectangle, clipped to the surface, with a colour in the surface's format.
void fill_rect(SDL_Surface* surface, const SDL_Rect& rect, Uint32 colour);

// Copies the area of `source` to `at` on `target`, as an opaque blit does; the area lies within
// both surfaces.
void copy_rect(SDL_Surface* source, const SDL_Rect& area, SDL_Surface* target, SDL_Point at);

// Composites the whole of `source` onto `target` with its top-left corner at `at`, with the
// source's blend mode.
inline void blit_at(SDL_Surface* source, SDL_Surface* target, SDL_Point at) {
    SDL_Rect place{at.x, at.y, 0, 0};
    SDL_BlitSurface(source, nullptr, target, &place);
}

}  // namespace zobrik
