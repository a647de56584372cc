#pragma once

#include <SDL.h>

#include "game/field.h"

namespace zobrik {

inline constexpr SDL_Color TITLE_COLOUR{255, 140, 0, 255};            // dark orange
inline constexpr SDL_Color SCORE_CAPTION_COLOUR{0, 255, 0, 255};      // green
inline constexpr SDL_Color RECORD_CAPTION_COLOUR{160, 32, 240, 255};  // purple
inline constexpr SDL_Color SCORE_COLOUR{255, 255, 255, 255};          // white
inline constexpr SDL_Color RECORD_COLOUR{255, 215, 0, 255};           // gold
inline constexpr SDL_Color GRID_COLOUR{40, 40, 40, 255};

inline Uint32 map_colour(const SDL_Surface* surface, Colour colour) {
    return SDL_MapRGB(surface->format, colour.r, colour.g, colour.b);
}

inline Uint32 map_colour(const SDL_Surface* surface, SDL_Color colour) {
    return SDL_MapRGB(surface->format, colour.r, colour.g, colour.b);
}

}  // namespace zobrik
