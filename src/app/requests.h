#pragma once

namespace zobrik {

// What the player asked for in one frame; made anew at the start of every frame.
struct Requests {
    int dx = 0;              // the last sideways key wins
    bool turn = false;       // several presses still turn once
    bool fast_drop = false;  // lasts until the figure settles
};

}  // namespace zobrik
