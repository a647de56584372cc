#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <optional>

#include "app/app.h"
#include "game/figures.h"
#include "support/boards.h"
#include "support/game_folder.h"
#include "support/offscreen_screen.h"

namespace zobrik::testing {

// Where the record's value stands on the side panel, clear of every other text.
inline constexpr SDL_Rect RECORD_VALUE_AREA{300, 280, 130, 45};

// The real start-up and the real frame, without a display: SDL's dummy video driver gives a
// window surface but no input, so key presses are put into SDL's own event queue. The game runs
// in a fresh game folder of its own.
class FrameTest : public ::testing::Test {
  protected:
    FrameTest() {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        app.emplace(start_up());
        app->state.figure = STARTING_FIGURES[0];
    }
    ~FrameTest() override { app.reset(); }

    static void press(SDL_Keycode key, bool repeat = false, Uint32 type = SDL_KEYDOWN) {
        SDL_Event event{};
        event.type = type;
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    GameState& state() { return app->state; }
    SDL_Surface* picture() { return app->screen.picture; }

    // Whether the picture shows the cell of the playfield filled with the colour.
    bool window_shows_cell(Cell cell, Colour colour) {
        return testing::is_filled(picture(), {20 + 25 * cell.x, 20 + 25 * cell.y, 23, 23}, colour);
    }

    void fill_rows(int from, int to) {
        for (int y = from; y <= to; ++y) {
            for (int x = 0; x < COLUMNS; ++x) {
                state().field[y][x] = Colour{50, 50, 50};
            }
        }
    }

    // The falling figure put here, on cells made free for it, and due to step down in the coming
    // frame: where it cannot, it settles there. Only a settling figure completes rows or reaches
    // the top row.
    void settling_at(const Figure& figure) {
        for (const Cell cell : figure) {
            state().field[cell.y][cell.x].reset();
        }
        state().figure = figure;
        state().fall_progress = state().fall_threshold;
    }

    // The square at the starting place on two settled cells: it settles in the top row in the
    // coming frame, which ends the game.
    void settling_in_the_top_row() {
        state().field[2][4] = Colour{50, 50, 50};
        state().field[2][5] = Colour{50, 50, 50};
        settling_at(STARTING_FIGURES[1]);
    }

    // The stores of the frames so far, finished: they run beside the frames.
    void finish_stores() {
        std::string log;
        app->record.finish_stores(std::chrono::seconds(10), log);
        std::cerr << log;
    }

    const testing::GameFolder folder;
    std::optional<App> app;
};

}  // namespace zobrik::testing
