#pragma once

#include <SDL.h>

#include <functional>

#include "game/random.h"
#include "render/geometry.h"

namespace zobrik {

// The end of a game: square by square, in the grid's order, the playfield is covered with random
// colours; after each square the playfield is composited onto the window and `show` is called to
// present it and wait.
void draw_end_mosaic(SDL_Surface* window_surface, SDL_Surface* playfield, const Grid& grid,
                     Rng& rng, const std::function<void()>& show);

}  // namespace zobrik
