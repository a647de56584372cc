#include <benchmark/benchmark.h>

#include "busy_game.h"
#include "game/frame_rules.h"
#include "game/full_rows.h"

namespace zobrik {
namespace {

// The rules of one frame on a busy field: a shift, a gravity step that falls due, a turn, the
// full-row pass and the game-over test. The game is put back every frame so that each one does the
// same work.
void BM_RulesOfOneFrame(benchmark::State& bench) {
    Rng rng(1);
    const GameState busy = bench::busy_game(rng);
    GameState state = busy;
    for (auto _ : bench) {
        state = busy;
        state.fall_progress = state.fall_threshold;
        benchmark::DoNotOptimize(play_frame(state, {1, true, false}, rng));
    }
}
BENCHMARK(BM_RulesOfOneFrame);

void BM_RemoveFourFullRows(benchmark::State& bench) {
    Rng rng(2);
    GameState full = bench::busy_game(rng);
    for (int y = ROWS - 4; y < ROWS; ++y) {
        for (auto& cell : full.field[y]) {
            cell = Colour{90, 90, 90};
        }
    }
    GameState state = full;
    for (auto _ : bench) {
        state = full;
        remove_full_rows(state);
        benchmark::DoNotOptimize(state.score);
    }
}
BENCHMARK(BM_RemoveFourFullRows);

}  // namespace
}  // namespace zobrik
