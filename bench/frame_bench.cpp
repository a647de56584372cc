#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/frame.h"
#include "busy_game.h"
#include "support/game_folder.h"

namespace zobrik {
namespace {

// One whole frame as the loop runs it, start-up's real window surface included, without its waits:
// the limiter is put back before each frame to a deadline long past, so it does not sleep.
void BM_WholeFrameWithoutWaits(benchmark::State& bench) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    const testing::GameFolder folder;
    App app = start_up();
    const GameState busy = bench::busy_game(app.rng);
    for (auto _ : bench) {
        app.state = busy;
        app.limiter = make_limiter(FrameLimiter::Clock::time_point{});
        benchmark::DoNotOptimize(run_frame(app));
    }
}
BENCHMARK(BM_WholeFrameWithoutWaits);

// The limiter's real pace: frames that do nothing but wait, counted per second of wall time.
void BM_LimiterPace(benchmark::State& bench) {
    FrameLimiter limiter = make_limiter(FrameLimiter::Clock::now());
    for (auto _ : bench) {
        wait_frame(limiter, FPS);
    }
    bench.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LimiterPace)->UseRealTime()->Iterations(600);

}  // namespace
}  // namespace zobrik
