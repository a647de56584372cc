#include "game/game_over.h"

#include <algorithm>

namespace zobrik {

bool is_game_over(const GameState& state) {
    const Row& top = state.field[0];
    return std::any_of(top.begin(), top.end(), [](const auto& cell) { return cell.has_value(); });
}

void reset_game(GameState& state) {
    state.field = Field{};
    state.fall_progress = 0;
    state.fall_speed = START_FALL_SPEED;
    state.fall_threshold = NORMAL_FALL_THRESHOLD;
    state.score = 0;
}

}  // namespace zobrik
