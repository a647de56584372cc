#pragma once

#include <SDL.h>

#include "game/board.h"

namespace zobrik {

inline constexpr SDL_Color DARKORANGE{255, 140, 0, 255};
inline constexpr SDL_Color GREEN{0, 255, 0, 255};
inline constexpr SDL_Color PURPLE{160, 32, 240, 255};
inline constexpr SDL_Color WHITE{255, 255, 255, 255};
inline constexpr SDL_Color GOLD{255, 215, 0, 255};
inline constexpr SDL_Color GRID_COLOUR{40, 40, 40, 255};

inline Uint32 map_colour(const SDL_Surface* surface, Colour colour) {
    return SDL_MapRGB(surface->format, colour.r, colour.g, colour.b);
}

inline Uint32 map_colour(const SDL_Surface* surface, SDL_Color colour) {
    return SDL_MapRGB(surface->format, colour.r, colour.g, colour.b);
}

}  // namespace zobrik
