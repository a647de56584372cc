#include "app/frame_limiter.h"

#include "app/wait.h"

namespace zobrik {
namespace {

using Clock = FrameLimiter::Clock;

Clock::duration periods(std::int64_t count, int rate) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::nanoseconds(count * std::nano::den / rate));
}

Clock::time_point deadline_after(const FrameLimiter& limiter, std::int64_t frames) {
    return limiter.origin + periods(frames, limiter.rate);
}

// The game's own time: the steady clock, and the system's waits.
struct SteadyTime {
    static Clock::time_point now() { return Clock::now(); }
    static void wait_until(Clock::time_point deadline) { zobrik::wait_until(deadline); }
};

}  // namespace

FrameLimiter make_limiter(Clock::time_point now) {
    return FrameLimiter{FPS, now, 0};
}

Clock::time_point next_deadline(FrameLimiter& limiter, int rate, Clock::time_point now) {
    if (rate != limiter.rate) {
        limiter.origin = deadline_after(limiter, limiter.frames);
        limiter.frames = 0;
        limiter.rate = rate;
    }
    ++limiter.frames;
    const Clock::time_point deadline = deadline_after(limiter, limiter.frames);
    if (now - deadline > periods(1, rate)) {
        limiter.origin = now;
        limiter.frames = 0;
        return now;
    }
    return deadline;
}

void wait_frame(FrameLimiter& limiter, int rate) {
    SteadyTime time;
    wait_frame(limiter, rate, time);
}

}  // namespace zobrik
