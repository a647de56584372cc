#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "../record/temp_folder.h"
#include "app/app.h"
#include "app/frame.h"
#include "game/figures.h"
#include "game/moves.h"

namespace zobrik {
namespace {

using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// The real start-up and the real frame, without a display: SDL's dummy video driver gives a
// window surface but no input, so key presses are put into SDL's own event queue. The game runs
// in a fresh folder beside links to the staged images and font.
class FrameTest : public ::testing::Test {
  protected:
    FrameTest() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::filesystem::create_directory_symlink(std::filesystem::path(ZOBRIK_GAME_DIR) / "img",
                                                  folder / "img");
        std::filesystem::create_directory_symlink(std::filesystem::path(ZOBRIK_GAME_DIR) / "font",
                                                  folder / "font");
        std::filesystem::current_path(folder.path);
        app.emplace(start_up());
        app->state.figure = figures[0];
    }
    ~FrameTest() override {
        app.reset();
        std::filesystem::current_path(here);
    }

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

    const std::filesystem::path here = std::filesystem::current_path();
    TempFolder folder;
    std::optional<App> app;
};

Figure shifted(Figure figure, int dx) {
    for (Cell& cell : figure) {
        cell.x += dx;
    }
    return figure;
}

TEST_F(FrameTest, TheLastSidewaysKeyOfAFrameWins) {
    press(SDLK_LEFT);
    press(SDLK_RIGHT);
    ASSERT_EQ(run_frame(*app), Outcome::play_on);
    EXPECT_EQ(state().figure, shifted(figures[0], 1));
}

TEST_F(FrameTest, SeveralUpPressesInOneFrameTurnOnce) {
    press(SDLK_UP);
    press(SDLK_UP);
    press(SDLK_UP);
    run_frame(*app);
    GameState turned_once;
    turned_once.figure = figures[0];
    turn(turned_once);
    EXPECT_EQ(state().figure, turned_once.figure);
}

TEST_F(FrameTest, RepeatsReleasesAndOtherKeysChangeNothing) {
    press(SDLK_LEFT, true);
    press(SDLK_UP, false, SDL_KEYUP);
    press(SDLK_SPACE);
    press(SDLK_a);
    run_frame(*app);
    EXPECT_EQ(state().figure, figures[0]);
    EXPECT_EQ(state().anim_limit, 2000);
}

TEST_F(FrameTest, DownStartsAFastDropThatAKeyReleaseDoesNotEnd) {
    press(SDLK_DOWN);
    run_frame(*app);
    press(SDLK_DOWN, false, SDL_KEYUP);
    run_frame(*app);
    EXPECT_EQ(state().anim_limit, 100);
    EXPECT_EQ(state().figure[0].y, 2) << "stepped down in the frame the count passed 100";
}

TEST_F(FrameTest, ACloseRequestEndsTheFrameAtOnceAndStoresNothing) {
    write_file(folder / "record", "5");
    state().score = 900;
    state().field[0][0] = Colour{90, 90, 90};  // would end the game if the frame went on
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(run_frame(*app), Outcome::close);
    EXPECT_EQ(read_file(folder / "record"), "5");
    EXPECT_EQ(state().score, 900);
}

TEST_F(FrameTest, TheFirstFrameCreatesTheRecordFileHoldingZero) {
    run_frame(*app);
    EXPECT_EQ(read_file(folder / "record"), "0");
}

TEST_F(FrameTest, ThePauseFollowsTheFrameThatRemovedRowsAndOnlyThat) {
    for (int y = 18; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            state().field[y][x] = Colour{50, 50, 50};
        }
    }
    EXPECT_EQ(clearing_pause(state().lines).count(), 0);
    run_frame(*app);
    EXPECT_EQ(state().score, 300);
    EXPECT_EQ(clearing_pause(state().lines), std::chrono::milliseconds(400));
    run_frame(*app);
    EXPECT_EQ(clearing_pause(state().lines).count(), 0);
    EXPECT_EQ(clearing_pause(4), std::chrono::milliseconds(800));
}

TEST_F(FrameTest, AGameOverStoresTheGreaterRecordAndStartsANewGame) {
    for (const auto& [stored, score, after] :
         {std::tuple{"500", 300, "500"}, {"500", 700, "700"}}) {
        write_file(folder / "record", stored);
        state().score = score;
        state().anim_speed = 90;
        state().field[0][7] = Colour{90, 90, 90};
        const Figure falling = state().figure;
        const Figure next = state().next_figure;
        run_frame(*app);
        EXPECT_EQ(read_file(folder / "record"), after);
        EXPECT_EQ(state().score, 0);
        EXPECT_EQ(state().anim_speed, 60);
        EXPECT_EQ(state().field, Field{});
        EXPECT_EQ(state().next_figure, next) << "the figures go on into the new game";
        EXPECT_EQ(state().figure, falling);
    }
}

}  // namespace
}  // namespace zobrik
