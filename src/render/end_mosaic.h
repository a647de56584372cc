#pragma once

#include <cstddef>
#include <functional>

#include "game/random.h"
#include "render/screen.h"

namespace zobrik {

// The end of a game: square by square, in the grid's order, the playfield is covered with random
// colours; after each square the playfield goes onto the window and `show` is called to present
// it and wait.
void draw_end_mosaic(Screen& screen, Rng& rng, const std::function<void()>& show);

// One step of it: the grid's square `index` covered in a fresh random colour, and shown.
void cover_square(Screen& screen, std::size_t index, Rng& rng);

}  // namespace zobrik
