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

bool fits(const GameState& state) {
    const auto is_free = [&](Cell cell) {
        if (cell.x < 0 || cell.x >= W || cell.y >= H) {
            return false;
        }
        return cell.y < 0 || !state.field[cell.y][cell.x].has_value();
    };
    return std::all_of(state.figure.begin(), state.figure.end(), is_free);
}

}  // namespace zobrik
