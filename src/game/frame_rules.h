#pragma once

#include "game/game_state.h"
#include "game/random.h"

namespace zobrik {

// What the player asked for in one frame. Several presses of a key in one frame act as one; of
// the sideways keys the last one wins.
struct PlayerRequests {
    int dx = 0;  // -1, 0 or +1
    bool turn = false;
    bool fast_drop = false;  // lasts until the figure settles
};

// The rules of one frame, in their order: the fast drop starts, the figure shifts, gravity moves it
// (and may settle it and bring in the next figure, which is then the one that turns), it turns,
// and full rows vanish. Gives whether the game is over; the caller stores the score before it
// resets the game. Between frames the field has no full row and nothing in the top row, as every
// frame's pass and every game over leave it.
[[nodiscard]] bool play_frame(GameState& state, const PlayerRequests& requests, Rng& rng);

}  // namespace zobrik
