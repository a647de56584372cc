#pragma once

#include "app/gamepads.h"
#include "game/frame_rules.h"

namespace zobrik {

// What the desktop did to the window in one frame.
struct WindowEvents {
    bool close_requested = false;
    // The desktop gave the window another size (maximised it, say): the picture keeps its own.
    bool resized = false;
    // The display lost what the window showed, or part of it: the whole is presented again.
    bool exposed = false;
    // The window went to another display, which may have another scale.
    bool display_changed = false;
};

// Takes every pending event in arrival order. The arrow keys' presses and the game controllers'
// (see Gamepads) become the player's requests, and a new size of the window and the display's loss
// of its picture become window events; key releases, keys held down and repeating, and every other
// event change nothing. A close request ends the taking at once.
void take_events(Gamepads& pads, PlayerRequests& player, WindowEvents& window);

}  // namespace zobrik
