#include "game/moves.h"

#include "game/figures.h"

namespace zobrik {
namespace {

// Moves the figure one cell at a time and tests the whole figure after each single cell,
// so a figure that stands over settled cells cannot be moved at all.
template <class MoveCell>
bool move_cell_by_cell(GameState& state, MoveCell move_cell) {
    const Figure figure_old = state.figure;
    for (Cell& cell : state.figure) {
        move_cell(cell);
        if (!fits(state)) {
            state.figure = figure_old;
            return false;
        }
    }
    return true;
}

// Cells above the top row are outside the field and are not stored; the figure then also has
// a cell in row 0, which ends the game.
void settle(GameState& state) {
    for (const Cell cell : state.figure) {
        if (is_inside(cell)) {
            state.field[cell.y][cell.x] = state.colour;
        }
    }
}

void bring_in_next_figure(GameState& state, Rng& rng) {
    state.figure = state.next_figure;
    state.colour = state.next_colour;
    state.next_figure = random_figure(rng);
    state.next_colour = random_colour(rng);
    state.fall_threshold = NORMAL_FALL_THRESHOLD;
}

}  // namespace

void shift(GameState& state, int dx) {
    if (dx == 0) {
        return;  // the figure stays where it stands, whether it fits there or not
    }
    move_cell_by_cell(state, [dx](Cell& cell) { cell.x += dx; });
}

bool gravity_step(GameState& state, Rng& rng) {
    state.fall_progress += state.fall_speed;
    if (state.fall_progress <= state.fall_threshold) {
        return false;
    }
    state.fall_progress = 0;
    if (move_cell_by_cell(state, [](Cell& cell) { cell.y += 1; })) {
        return false;
    }
    settle(state);
    bring_in_next_figure(state, rng);
    return true;
}

void turn(GameState& state) {
    const Figure figure_old = state.figure;
    const Cell pivot = state.figure[0];
    for (Cell& cell : state.figure) {
        cell = {pivot.x - (cell.y - pivot.y), pivot.y + (cell.x - pivot.x)};
    }
    if (!fits(state)) {
        state.figure = figure_old;
    }
}

void start_fast_drop(GameState& state) {
    state.fall_threshold = FAST_FALL_THRESHOLD;
}

}  // namespace zobrik
