#include <benchmark/benchmark.h>

#include "busy_game.h"
#include "game/full_rows.h"
#include "game/game_over.h"
#include "game/moves.h"

namespace zobrik {
namespace {

// The rules of one frame on a busy field: a shift, a gravity step that falls due, a turn and the
// full-row pass. The game is put back every frame so that each one does the same work.
void BM_RulesOfOneFrame(benchmark::State& bench) {
    Rng rng(1);
    const GameState busy = bench::busy_game(rng);
    GameState state = busy;
    for (auto _ : bench) {
        state = busy;
        state.fall_progress = state.fall_threshold;
        shift(state, 1);
        gravity_step(state, rng);
        turn(state);
        remove_full_rows(state);
        benchmark::DoNotOptimize(is_game_over(state));
    }
}
BENCHMARK(BM_RulesOfOneFrame);

void BM_RemoveFourFullRows(benchmark::State& bench) {
    Rng rng(2);
    GameState full = bench::busy_game(rng);
    for (int y = H - 4; y < H; ++y) {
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
