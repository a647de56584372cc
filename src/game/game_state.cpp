#include "game/game_state.h"

#include <algorithm>

#include "game/figures.h"

namespace zobrik {

GameState new_game(Rng& rng) {
    GameState state;
    state.figure = random_figure(rng);
    state.color = get_color(rng);
    state.next_figure = random_figure(rng);
    state.next_color = get_color(rng);
    return state;
}

bool check_borders(const GameState& state) {
    const auto is_free = [&](Cell cell) {
        if (cell.x < 0 || cell.x >= W || cell.y >= H) {
            return false;
        }
        return cell.y < 0 || !state.field[cell.y][cell.x].has_value();
    };
    return std::all_of(state.figure.begin(), state.figure.end(), is_free);
}

}  // namespace zobrik
