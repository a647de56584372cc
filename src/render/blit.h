#pragma once

#include <SDL.h>

namespace zobrik {

// Composites the whole of `source` onto `target` with its top-left corner at `at`.
inline void blit_at(SDL_Surface* source, SDL_Surface* target, SDL_Point at) {
    SDL_Rect place{at.x, at.y, 0, 0};
    SDL_BlitSurface(source, nullptr, target, &place);
}

}  // namespace zobrik
