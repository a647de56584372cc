#include "game/full_rows.h"

#include <algorithm>
#include <cassert>

namespace zobrik {
namespace {

bool is_full(const Row& row) {
    return std::all_of(row.begin(), row.end(), [](const auto& cell) { return cell.has_value(); });
}

}  // namespace

void remove_full_rows(GameState& state) {
    int line = ROWS - 1;
    state.rows_cleared = 0;
    for (int row = ROWS - 1; row >= 0; --row) {
        const bool full = is_full(state.field[row]);
        if (line != row) {  // below a removed row: the row drops
            state.field[line] = state.field[row];
        }
        if (full) {
            state.fall_speed += SPEED_PER_ROW;
            ++state.rows_cleared;
        } else {
            --line;
        }
    }
    for (int row = 0; row < state.rows_cleared; ++row) {
        state.field[row] = Row{};
    }
    // Only a settling figure completes rows, and it spans at most four.
    assert(state.rows_cleared < static_cast<int>(POINTS_FOR_ROWS.size()));
    state.score += POINTS_FOR_ROWS[state.rows_cleared];
}

}  // namespace zobrik
