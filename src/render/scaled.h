#pragma once

#include <SDL.h>

namespace zobrik {

// The picture is drawn at its own size, and shown at a whole scale on a screen whose desktop asks
// for more pixels: each of its pixels then becomes a uniform scale x scale block, never blended
// with its neighbours, with the picture's corner at `at` on the window's surface.

// Where an area of the picture is on the window's surface.
SDL_Rect picture_area_on_window(SDL_Rect area, SDL_Point at, int scale);

// Copies an area of the picture onto the window's surface, at the scale. Both surfaces have the
// same pixel format.
void copy_scaled(SDL_Surface* picture, SDL_Rect area, SDL_Surface* window, SDL_Point at, int scale);

}  // namespace zobrik
