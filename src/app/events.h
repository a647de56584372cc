#pragma once

#include "app/requests.h"

namespace zobrik {

// A frame either plays on, or ends the game: the window was closed, or the display is gone.
enum class Outcome { play_on, close, display_lost };

// Takes every pending event in arrival order. The arrow keys' presses become requests, and so do
// a new size of the window and the display's loss of its picture; key releases, keys held down
// and repeating, and every other event change nothing. A close request ends the frame at once.
Outcome take_events(Requests& requests);

}  // namespace zobrik
