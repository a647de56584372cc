#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "busy_game.h"
#include "record/record_display.h"
#include "render/scene.h"

namespace zobrik {
namespace {

// Real surfaces in the window's usual pixel format, with the real images and font, and a game
// whose field is settled in all its 200 cells.
struct Libraries {
    Libraries() {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
    }
    ~Libraries() {
        IMG_Quit();
        TTF_Quit();
    }
};

struct Drawing {
    Drawing() {
        screen.sc = window.get();
        screen.game_sc = make_playfield(screen.sc);
        const bench::GameFolder folder;
        load_assets(screen);
        state.field = bench::full_field(rng);
    }

    const Libraries libraries;  // first made, last gone
    const SurfacePtr window{
        SDL_CreateRGBSurfaceWithFormat(0, RES.x, RES.y, 32, SDL_PIXELFORMAT_RGB888)};
    Screen screen;
    Rng rng{3};
    GameState state = bench::busy_game(rng);
};

// Everything drawn in one frame: backgrounds, grid, falling figure, 200 settled cells, preview,
// texts and record.
void BM_DrawOneFrame(benchmark::State& bench) {
    Drawing drawing;
    const RecordText record{"123456\n"};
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
        draw_grid(drawing.screen.game_sc.get(), drawing.screen.grid);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawGrid);

void BM_DrawFullField(benchmark::State& bench) {
    Drawing drawing;
    for (auto _ : bench) {
        draw_field(drawing.screen.game_sc.get(), drawing.state.field);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFullField);

}  // namespace
}  // namespace zobrik
