#pragma once

#include "game/board.h"
#include "game/random.h"

namespace zobrik {

inline constexpr int START_SPEED = 60;     // added to anim_count every frame
inline constexpr int NORMAL_LIMIT = 2000;  // anim_count must pass it for a step down
inline constexpr int FAST_LIMIT = 100;     // the limit while the player hurries a figure

// Everything a running game knows. A plain value: a failed move is undone from a copy.
struct GameState {
    Field field{};
    Figure figure{};
    Colour color{};
    Figure next_figure{};
    Colour next_color{};
    int score = 0;
    int lines = 0;  // rows removed by the latest full-row pass
    int anim_count = 0;
    int anim_speed = START_SPEED;
    int anim_limit = NORMAL_LIMIT;
};

// An empty field, a falling and a next figure drawn independently, each with its own colour.
GameState new_game(Rng& rng);

// True when every cell of the figure is free: inside the side walls, above the floor and on no
// settled cell. A cell above the top row counts as free, since nothing ever settles there; a
// turn near the top can lift a cell one row over the field for a while.
bool check_borders(const GameState& state);

}  // namespace zobrik
