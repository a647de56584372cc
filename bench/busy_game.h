#pragma once

#include "game/game_state.h"

namespace zobrik::bench {

// A game late in play: the lower half of the field settled with holes in every row, so no row is
// full, and a figure falling above the pile.
GameState busy_game(Rng& rng);

// A field with every one of its 200 cells settled, for the heaviest drawing.
Field full_field(Rng& rng);

}  // namespace zobrik::bench
