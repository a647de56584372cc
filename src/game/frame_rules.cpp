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
    gravity_step(state, rng);
    if (requests.turn) {
        turn(state);
    }
    remove_full_rows(state);
    return is_game_over(state);
}

}  // namespace zobrik
