#pragma once

#include "game/game_state.h"

namespace zobrik {

// The game is over when a settled cell is left in the top row after the full-row pass.
bool is_game_over(const GameState& state);

}  // namespace zobrik
