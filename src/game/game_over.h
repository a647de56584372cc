#pragma once

#include "game/game_state.h"

namespace zobrik {

// The game is over when a settled cell is left in the top row after the full-row pass.
bool is_game_over(const GameState& state);

// A new game in the same state: empty field, score 0, the starting fall speed. The falling and
// next figures, their colours and lines stay as they are.
void reset_game(GameState& state);

}  // namespace zobrik
