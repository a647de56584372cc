#include <benchmark/benchmark.h>

#include "busy_game.h"
#include "game/figures.h"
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

void draw_frame(Drawing& drawing, const GameState& state) {
    composite_backgrounds(drawing.screen);
    draw_scene(drawing.screen, state);
    draw_record(drawing.screen, "123456");
    benchmark::DoNotOptimize(take_changes(drawing.screen));
    benchmark::ClobberMemory();
}

// A frame drawn whole, as after the window got a new surface: backgrounds, grid, falling figure,
// 200 settled cells, preview, texts and record.
void BM_DrawWholeFrame(benchmark::State& bench) {
    Drawing drawing;
    for (auto _ : bench) {
        drawing.screen.shown = Shown{};
        draw_frame(drawing, drawing.state);
    }
}
BENCHMARK(BM_DrawWholeFrame);

// A frame in which nothing changed: nothing is drawn.
void BM_DrawSteadyFrame(benchmark::State& bench) {
    Drawing drawing;
    draw_frame(drawing, drawing.state);
    for (auto _ : bench) {
        draw_frame(drawing, drawing.state);
    }
}
BENCHMARK(BM_DrawSteadyFrame);

// Frames of the two states in turn, each drawn over the other's picture.
void draw_in_turn(benchmark::State& bench, Drawing& drawing, const GameState& first,
                  const GameState& second) {
    bool second_next = false;
    for (auto _ : bench) {
        draw_frame(drawing, second_next ? second : first);
        second_next = !second_next;
    }
}

// A frame in which the falling figure stepped down a row: its old and new squares are drawn.
void BM_DrawFrameWithAStepDown(benchmark::State& bench) {
    Drawing drawing;
    GameState lower = drawing.state;
    lower.field = Field{};
    GameState higher = lower;
    for (Cell& cell : lower.figure) {
        cell.y += 1;
    }
    draw_in_turn(bench, drawing, higher, lower);
}
BENCHMARK(BM_DrawFrameWithAStepDown);

// A frame in which the falling figure shifted a column, Left and Right in turn as in busy play, on
// an empty field: the squares it left and the ones it took are drawn, and shown a frame later.
void BM_DrawFrameWithAShift(benchmark::State& bench) {
    Drawing drawing;
    GameState left = drawing.state;
    left.field = Field{};
    left.figure = STARTING_FIGURES[6];  // upright: a shift changes six squares
    GameState right = left;
    for (Cell& cell : right.figure) {
        cell.x += 1;
    }
    draw_in_turn(bench, drawing, left, right);
}
BENCHMARK(BM_DrawFrameWithAShift);

}  // namespace
}  // namespace zobrik
