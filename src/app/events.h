#pragma once

#include "app/requests.h"

namespace zobrik {

enum class Outcome { play_on, close };

// Takes every pending event in arrival order. The arrow keys' presses become requests; key
// releases, keys held down and repeating, and every other event change nothing. A close request
// ends the frame at once.
Outcome take_events(Requests& requests);

}  // namespace zobrik
