#pragma once

#include <array>

#include "game/game_state.h"

namespace zobrik {

// Points for the number of rows removed at once; a figure spans at most four rows.
inline constexpr std::array<int, 5> POINTS_FOR_ROWS{0, 100, 300, 700, 1500};

// Each removed row makes the fall this much faster.
inline constexpr int SPEED_PER_ROW = 3;

// Removes every full row in one pass from the bottom up, in place: the rows above drop and keep
// their colours, the vacated top rows are emptied. Sets rows_cleared to the number removed, and
// raises fall_speed and score for them. A field without a full row stays as it is, with
// rows_cleared 0.
void remove_full_rows(GameState& state);

}  // namespace zobrik
