#include <benchmark/benchmark.h>

#include "busy_game.h"
#include "render/record_display.h"
#include "render/scene.h"
#include "support/offscreen_screen.h"

namespace zobrik {
namespace {

// The real images and font on surfaces in the window's usual pixel format, and a game whose field
// is settled in all its 200 cells.
struct Drawing {
    Drawing() { state.field = bench::full_field(rng); }

    testing::OffscreenScreen offscreen;
    Screen& screen = offscreen.screen;
    Rng rng{3};
    GameState state = bench::busy_game(rng);
};

// Everything drawn in one frame: backgrounds, grid, falling figure, 200 settled cells, preview,
// texts and record.
void BM_DrawOneFrame(benchmark::State& bench) {
    Drawing drawing;
    const std::string_view record = "123456\n";
    for (auto _ : bench) {
        composite_backgrounds(drawing.screen);
        draw_scene(drawing.screen, drawing.state);
        draw_record(drawing.screen, record);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawOneFrame);

// The parts of it, to see what the frame's cost is made of.
void BM_CompositeBackgrounds(benchmark::State& bench) {
    Drawing drawing;
    for (auto _ : bench) {
        composite_backgrounds(drawing.screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CompositeBackgrounds);

void BM_DrawGrid(benchmark::State& bench) {
    Drawing drawing;
    for (auto _ : bench) {
        draw_grid(drawing.screen.playfield.get(), drawing.screen.grid);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawGrid);

void BM_DrawFullField(benchmark::State& bench) {
    Drawing drawing;
    for (auto _ : bench) {
        draw_field(drawing.screen.playfield.get(), drawing.state.field);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFullField);

}  // namespace
}  // namespace zobrik
