#pragma once

#include "app/gamepads.h"
#include "game/frame_rules.h"
#include "window/window_events.h"

namespace zobrik {

// Takes every pending event in arrival order. The arrow keys' presses and the game controllers'
// (see Gamepads) become the player's requests, and a new size of the window, the display's loss
// of its picture and the window going out of sight or coming back become window events; key
// releases, keys held down and repeating, and every other event change nothing. A close request
// ends the taking at once.
void take_events(Gamepads& pads, PlayerRequests& player, WindowEvents& window);

}  // namespace zobrik
