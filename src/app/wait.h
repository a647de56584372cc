#pragma once

#include <chrono>

namespace zobrik {

// The game's waits: the rest of a frame, the clearing pause. The thread sleeps on a desktop; in
// the browser the page goes on meanwhile (drawing, taking keys), and the game resumes after.
void wait_until(std::chrono::steady_clock::time_point deadline);
void wait_for(std::chrono::steady_clock::duration duration);

}  // namespace zobrik
