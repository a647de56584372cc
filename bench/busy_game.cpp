#include "busy_game.h"

#include "game/figures.h"

namespace zobrik::bench {

GameState busy_game(Rng& rng) {
    GameState state = new_game(rng);
    std::bernoulli_distribution settled(0.7);
    for (int y = ROWS / 2; y < ROWS; ++y) {
        for (int x = 0; x < COLUMNS; ++x) {
            if (settled(rng)) {
                state.field[y][x] = random_colour(rng);
            }
        }
        state.field[y][y % COLUMNS].reset();
    }
    return state;
}

Field full_field(Rng& rng) {
    Field field;
    for (Row& row : field) {
        for (auto& cell : row) {
            cell = random_colour(rng);
        }
    }
    return field;
}

}  // namespace zobrik::bench
