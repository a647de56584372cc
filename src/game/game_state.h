#pragma once

#include "game/field.h"
#include "game/random.h"

namespace zobrik {

// The fall is paced in frames: every frame adds fall_speed to fall_progress, and once the
// progress passes the threshold the figure steps down a row and the progress starts again at 0.
inline constexpr int START_FALL_SPEED = 60;
inline constexpr int NORMAL_FALL_THRESHOLD = 2000;  // a step every 34th frame at the start
inline constexpr int FAST_FALL_THRESHOLD = 100;     // while the player hurries a figure

// Everything a running game knows. A plain value: a failed move is undone from a copy.
struct GameState {
    Field field{};
    Figure figure{};
    Colour colour{};
    Figure next_figure{};
    Colour next_colour{};
    int score = 0;
    int rows_cleared = 0;  // in the latest frame; none where no figure settled
    int fall_progress = 0;
    int fall_speed = START_FALL_SPEED;
    int fall_threshold = NORMAL_FALL_THRESHOLD;
};

// An empty field, a falling and a next figure picked independently, each with its own colour.
GameState new_game(Rng& rng);

// A new game in the same state: empty field, score 0, the starting fall speed. The falling and
// next figures, their colours and rows_cleared stay as they are.
void reset_game(GameState& state);

// True when every cell of the falling figure is free: inside the side walls, above the floor and
// on no settled cell. A cell above the top row counts as free, since nothing ever settles there;
// a turn near the top can lift a cell one row over the field for a while.
bool fits(const GameState& state);

}  // namespace zobrik
