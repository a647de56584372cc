#include "game/game_over.h"

#include <algorithm>

namespace zobrik {

bool is_game_over(const GameState& state) {
    const Row& top = state.field[0];
    return std::any_of(top.begin(), top.end(), [](const auto& cell) { return cell.has_value(); });
}

}  // namespace zobrik
