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

// In a window too small for the picture even at 1x, the picture is shown whole, shrunk to `place`
// on the window's surface: each pixel there takes the picture's pixel nearest to its centre.
// Copies the pixels of `place` that an area of the picture shows, and gives them as one area
// (empty when none). Both surfaces have the same pixel format; `place` lies within the window's
// surface and is no larger than the picture.
SDL_Rect copy_shrunk(SDL_Surface* picture, SDL_Rect area, SDL_Surface* window, SDL_Rect place);

}  // namespace zobrik
