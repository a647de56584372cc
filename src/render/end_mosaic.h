#pragma once

#include <cstddef>

#include "game/field.h"
#include "render/screen.h"

namespace zobrik {

// One step of the end of a game, which covers the playfield square by square in the grid's order:
// the grid's square `index` covered in this colour, and the playfield put onto the window.
void cover_square(Screen& screen, std::size_t index, Colour colour);

}  // namespace zobrik
