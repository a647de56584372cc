#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "app/frame_limiter.h"

namespace zobrik {
namespace {

using namespace std::chrono_literals;
using Clock = FrameLimiter::Clock;

const Clock::time_point START{1h};

// A loop whose frames take `work` each and that sleeps until every deadline it is given.
struct SimulatedLoop {
    FrameLimiter limiter = make_limiter(START);
    Clock::time_point now = START;

    Clock::time_point frame(Clock::duration work, int rate = FPS) {
        now += work;
        const Clock::time_point deadline = next_deadline(limiter, rate, now);
        now = std::max(now, deadline);
        return deadline;
    }
};

// A clock that only the test moves: by a frame's work, and by the limiter's waits, each of which
// ends at the moment it is given (or at once, for a moment already past).
struct TestTime {
    Clock::time_point moment = START;
    int waits = 0;

    Clock::time_point now() const { return moment; }
    void wait_until(Clock::time_point deadline) {
        moment = std::max(moment, deadline);
        ++waits;
    }
};

TEST(FrameLimiterTest, EachWaitEndsAtTheFramesDeadlineHoweverLongItsWorkTook) {
    FrameLimiter limiter = make_limiter(START);
    TestTime time;
    const Clock::duration works[] = {1ms, 16ms, 0ms, 9ms, 16'666'666ns, 2ms};
    for (int frame = 1; frame <= 600; ++frame) {
        time.moment += works[frame % 6];
        wait_frame(limiter, FPS, time);
        ASSERT_EQ(time.waits, frame) << "one wait a frame";
        ASSERT_LE(time.moment - START - frame * 16'666'666ns, 1ns * frame) << "frame " << frame;
        ASSERT_GE(time.moment - START, frame * 16'666'666ns) << "frame " << frame;
    }
    EXPECT_EQ(time.moment - START, 10s) << "600 frames take 10 s, whatever each one's work";
}

TEST(FrameLimiterTest, AveragesExactlySixtyFramesPerSecond) {
    SimulatedLoop loop;
    Clock::time_point previous = START;
    for (int frame = 1; frame <= 6000; ++frame) {
        const Clock::time_point deadline = loop.frame(3ms);
        const auto period = deadline - previous;
        ASSERT_GE(period, 16'666'666ns) << "frame " << frame;
        ASSERT_LE(period, 16'666'667ns) << "frame " << frame;
        previous = deadline;
    }
    EXPECT_EQ(previous - START, 100s) << "6000 frames take 100 s, not 96 s";
}

TEST(FrameLimiterTest, AFrameLateByLessThanAPeriodCatchesUpWithoutSleeping) {
    SimulatedLoop loop;
    loop.frame(1ms);
    const Clock::time_point second = loop.frame(25ms);  // ends 8 ms past its deadline
    EXPECT_LT(second, loop.now) << "no sleep";
    EXPECT_EQ(second, START + 33'333'333ns);
    EXPECT_EQ(loop.frame(1ms), START + 50'000'000ns) << "back on the 60 Hz grid";
}

TEST(FrameLimiterTest, AFrameLateByMoreThanAPeriodStartsAgainFromNowWithoutABurst) {
    SimulatedLoop loop;
    loop.frame(1ms);
    const Clock::time_point paused = loop.frame(800ms);  // the pause after four rows
    EXPECT_EQ(paused, loop.now);
    const Clock::time_point next = loop.frame(1ms);
    EXPECT_EQ(next - paused, 16'666'666ns) << "a full period, not a catch-up of short frames";
}

TEST(FrameLimiterTest, TwoHundredSquaresAtTwoHundredPerSecondTakeOneSecond) {
    SimulatedLoop loop;
    const Clock::time_point before = loop.frame(1ms);
    Clock::time_point last = before;
    for (int square = 0; square < 200; ++square) {
        last = loop.frame(200us, 200);
    }
    EXPECT_EQ(last - before, 1s);
    EXPECT_EQ(loop.frame(1ms) - last, 16'666'666ns) << "and back to 60 per second after it";
}

}  // namespace
}  // namespace zobrik
