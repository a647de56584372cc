#pragma once

#include <chrono>

#include "app/app.h"
#include "app/events.h"

namespace zobrik {

// Rows removed in a frame stay on screen this long each at the start of the next frame.
inline constexpr std::chrono::milliseconds PAUSE_PER_ROW{200};

// The end-of-game mosaic is shown at this many squares a second: 200 squares in one second.
inline constexpr int MOSAIC_RATE = 200;

std::chrono::milliseconds clearing_pause(int rows_cleared);

// One frame, phase by phase. Gives Outcome::close, with the rest of the frame left undone, when
// the window was asked to close.
Outcome run_frame(App& app);

}  // namespace zobrik
