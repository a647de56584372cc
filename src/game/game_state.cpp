#include "game/game_state.h"

#include <algorithm>

#include "game/figures.h"

namespace zobrik {

GameState new_game(Rng& rng) {
    GameState state;
    state.figure = random_figure(rng);
    state.colour = random_colour(rng);
    state.next_figure = random_figure(rng);
    state.next_colour = random_colour(rng);
    return state;
}

void reset_game(GameState& state) {
    state.field = Field{};
    state.fall_progress = 0;
    state.fall_speed = START_FALL_SPEED;
    state.fall_threshold = NORMAL_FALL_THRESHOLD;
    state.score = 0;
}

bool fits(const GameState& state) {
    const auto is_free = [&](Cell cell) {
        if (cell.x < 0 || cell.x >= COLUMNS || cell.y >= ROWS) {
            return false;
        }
        return cell.y < 0 || !state.field[cell.y][cell.x].has_value();
    };
    return std::all_of(state.figure.begin(), state.figure.end(), is_free);
}

}  // namespace zobrik
