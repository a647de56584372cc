#pragma once

namespace zobrik {

// What the player and the desktop asked for in one frame; made anew at the start of every frame.
struct Requests {
    int dx = 0;              // the last sideways key wins
    bool turn = false;       // several presses still turn once
    bool fast_drop = false;  // lasts until the figure settles
    // The desktop gave the window another size (maximised it, say): the picture keeps its own.
    bool resized = false;
    // The display lost what the window showed, or part of it: the whole is presented again.
    bool exposed = false;
};

}  // namespace zobrik
