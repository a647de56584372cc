#pragma once

#include <chrono>
#include <cstdint>

namespace zobrik {

inline constexpr int FPS = 60;  // the most frames per second

// Paces a loop at an exact average rate. Each frame ends at a deadline that lies a whole number
// of periods after a starting point, so no rounding of the period to whole milliseconds creeps
// in. A loop that has fallen more than a frame behind starts again from now instead of running
// a burst of short frames to catch up.
struct FrameLimiter {
    using Clock = std::chrono::steady_clock;
    int rate = FPS;
    Clock::time_point origin;  // where the current run of deadlines started
    std::int64_t frames = 0;   // deadlines since origin
};

FrameLimiter make_limiter(FrameLimiter::Clock::time_point now);

// The moment the current frame, paced at `rate` frames per second, may end. A change of rate
// starts the new rate's periods at the last deadline.
FrameLimiter::Clock::time_point next_deadline(FrameLimiter& limiter, int rate,
                                              FrameLimiter::Clock::time_point now);

// Waits until the current frame's deadline (see wait.h); it never spins.
void wait_frame(FrameLimiter& limiter, int rate);

// The same on a clock of the caller's: `time.now()` reads it and `time.wait_until(deadline)`
// waits on it, once a frame.
template <typename Time>
void wait_frame(FrameLimiter& limiter, int rate, Time& time) {
    time.wait_until(next_deadline(limiter, rate, time.now()));
}

}  // namespace zobrik
