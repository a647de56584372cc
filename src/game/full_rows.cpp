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
    int line = H - 1;
    state.lines = 0;
    for (int row = H - 1; row >= 0; --row) {
        const bool full = is_full(state.field[row]);
        state.field[line] = state.field[row];
        if (full) {
            state.anim_speed += SPEED_PER_ROW;
            ++state.lines;
        } else {
            --line;
        }
    }
    for (int row = 0; row < state.lines; ++row) {
        state.field[row] = Row{};
    }
    // Only a settling figure completes rows, and it spans at most four.
    assert(state.lines < static_cast<int>(scores.size()));
    state.score += scores[state.lines];
}

}  // namespace zobrik
