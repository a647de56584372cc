#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "game/game_over.h"
#include "game/game_state.h"

namespace zobrik::testing {

// What must hold between two frames of any game, whatever the keys: the figures are four distinct
// cells inside the walls and no more than one row above the field, every colour is one the game
// makes, the fall threshold is one of its two values, a pass removes at most four rows and leaves
// no full row, and a game over has been dealt with. Gives the first broken one, or an empty text.
inline std::string broken_invariant(const GameState& state) {
    const auto is_made_colour = [](Colour c) { return std::min({c.r, c.g, c.b}) >= 30; };
    for (const Figure* figure : {&state.figure, &state.next_figure}) {
        std::array<std::pair<int, int>, 4> cells{};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const Cell cell = (*figure)[i];
            if (cell.x < 0 || cell.x >= COLUMNS || cell.y < -1 || cell.y >= ROWS) {
                return "a figure's cell is outside the field";
            }
            cells[i] = {cell.x, cell.y};
        }
        std::sort(cells.begin(), cells.end());
        if (std::adjacent_find(cells.begin(), cells.end()) != cells.end()) {
            return "a figure has two cells in one place";
        }
    }
    if (!is_made_colour(state.colour) || !is_made_colour(state.next_colour)) {
        return "a figure's colour is too dark";
    }
    for (const Row& row : state.field) {
        if (std::any_of(row.begin(), row.end(),
                        [&](const auto& cell) { return cell && !is_made_colour(*cell); })) {
            return "a settled cell's colour is too dark";
        }
    }
    if (state.fall_threshold != NORMAL_FALL_THRESHOLD &&
        state.fall_threshold != FAST_FALL_THRESHOLD) {
        return "the fall threshold is neither the normal nor the fast one";
    }
    if (state.rows_cleared < 0 || state.rows_cleared > 4) {
        return "a pass removed more than four rows";
    }
    const auto is_full = [](const Row& row) {
        return std::all_of(row.begin(), row.end(),
                           [](const auto& cell) { return cell.has_value(); });
    };
    if (std::any_of(state.field.begin(), state.field.end(), is_full)) {
        return "a full row is left after the pass";
    }
    if (is_game_over(state)) {
        return "a settled cell is left in the top row";
    }
    return {};
}

}  // namespace zobrik::testing
