#pragma once

#include <chrono>
#include <string>

#include "app/app.h"

namespace zobrik {

// Rows removed in a frame stay on screen this long each at the start of the next frame.
inline constexpr std::chrono::milliseconds PAUSE_PER_ROW{200};

// The end-of-game mosaic is shown at this many squares a second: 200 squares in one second.
inline constexpr int MOSAIC_RATE = 200;

std::chrono::milliseconds clearing_pause(int rows_cleared);

// A frame either plays on, or ends the game: the window was closed, or the display is gone.
enum class Outcome { play_on, close, display_lost };

// One frame, phase by phase. Gives Outcome::close, with the rest of the frame left undone, when
// the window was asked to close.
Outcome run_frame(App& app);

// The game closes: a store still under way is finished first, for a while
// (STORE_PATIENCE_AT_CLOSE). Gives what the record keeper had to say, lines for the standard error.
std::string close_game(App& app);

}  // namespace zobrik
