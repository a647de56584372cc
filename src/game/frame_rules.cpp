#include "game/frame_rules.h"

#include "game/full_rows.h"
#include "game/game_over.h"
#include "game/moves.h"

namespace zobrik {

bool play_frame(GameState& state, const PlayerRequests& requests, Rng& rng) {
    if (requests.fast_drop) {
        start_fast_drop(state);
    }
    shift(state, requests.dx);
    const bool settled = gravity_step(state, rng);
    if (requests.turn) {
        turn(state);
    }
    // Only a settling figure completes rows or reaches the top row: in any other frame the field
    // is as the last pass left it, with no full row and nothing in the top row.
    if (!settled) {
        state.rows_cleared = 0;
        return false;
    }
    remove_full_rows(state);
    return is_game_over(state);
}

}  // namespace zobrik
