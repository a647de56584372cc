#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame.h"
#include "game/figures.h"
#include "game/frame_rules.h"
#include "game/moves.h"
#include "game_frames.h"
#include "support/boards.h"
#include "support/offscreen_screen.h"

namespace zobrik {
namespace {

using testing::FrameTest;
using testing::moved;
using testing::read_file;
using testing::RECORD_VALUE_AREA;
using testing::write_file;

TEST_F(FrameTest, TheLastSidewaysKeyOfAFrameWins) {
    press(SDLK_LEFT);
    press(SDLK_RIGHT);
    ASSERT_EQ(run_frame(*app), Outcome::play_on);
    EXPECT_EQ(state().figure, moved(STARTING_FIGURES[0], 1, 0));
}

TEST_F(FrameTest, SeveralUpPressesInOneFrameTurnOnce) {
    press(SDLK_UP);
    press(SDLK_UP);
    press(SDLK_UP);
    run_frame(*app);
    GameState turned_once;
    turned_once.figure = STARTING_FIGURES[0];
    turn(turned_once);
    EXPECT_EQ(state().figure, turned_once.figure);
}

TEST_F(FrameTest, RepeatsReleasesAndOtherKeysChangeNothing) {
    press(SDLK_LEFT, true);
    press(SDLK_UP, false, SDL_KEYUP);
    press(SDLK_SPACE);
    press(SDLK_a);
    run_frame(*app);
    EXPECT_EQ(state().figure, STARTING_FIGURES[0]);
    EXPECT_EQ(state().fall_threshold, 2000);
}

TEST_F(FrameTest, DownStartsAFastDropThatAKeyReleaseDoesNotEnd) {
    press(SDLK_DOWN);
    run_frame(*app);
    press(SDLK_DOWN, false, SDL_KEYUP);
    run_frame(*app);
    EXPECT_EQ(state().fall_threshold, 100);
    EXPECT_EQ(state().figure[0].y, 2) << "stepped down in the frame the count passed 100";
}

TEST_F(FrameTest, ACloseRequestEndsTheFrameAtOnceAndStoresNothing) {
    write_file(folder / "record", "5");
    state().score = 900;
    settling_in_the_top_row();  // would end the game if the frame went on
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(run_frame(*app), Outcome::close);
    EXPECT_EQ(read_file(folder / "record"), "5");
    EXPECT_EQ(state().score, 900);
}

TEST_F(FrameTest, TheFirstFrameCreatesTheRecordFileHoldingZero) {
    run_frame(*app);
    finish_stores();
    EXPECT_EQ(read_file(folder / "record"), "0");
}

TEST_F(FrameTest, ThePauseFollowsTheFrameThatRemovedRowsAndOnlyThat) {
    fill_rows(18, 19);
    settling_at(moved(STARTING_FIGURES[1], 4, 18));  // the square, in the two rows' right end
    run_frame(*app);
    EXPECT_EQ(state().score, 300);
    EXPECT_EQ(clearing_pause(state().rows_cleared), std::chrono::milliseconds(400));

    // The next frame holds the picture for the pause before it takes the events; the one after
    // runs at the usual pace.
    const auto before = std::chrono::steady_clock::now();
    run_frame(*app);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(400))
        << "the rows were held";
    EXPECT_EQ(clearing_pause(state().rows_cleared).count(), 0);
    EXPECT_EQ(clearing_pause(4), std::chrono::milliseconds(800));
}

TEST_F(FrameTest, TheWindowShowsLastFramesPlayfieldAndTheSidePanelOfThisFrame) {
    state().colour = Colour{200, 60, 60};
    run_frame(*app);
    EXPECT_FALSE(window_shows_cell(STARTING_FIGURES[0][0], state().colour))
        << "the first frame shows the fresh, black playfield";
    const Figure before = state().figure;
    press(SDLK_LEFT);
    run_frame(*app);
    for (const Cell cell : before) {
        EXPECT_TRUE(window_shows_cell(cell, state().colour)) << "where it was last frame";
    }
    EXPECT_FALSE(window_shows_cell({2, 1}, state().colour)) << "not yet where it went";
    run_frame(*app);
    for (const Cell cell : state().figure) {
        EXPECT_TRUE(window_shows_cell(cell, state().colour)) << "and where it went, a frame later";
    }
}

TEST_F(FrameTest, ARowCompletedBySettlingIsShownWholeThenHeldThroughThePauseThenGone) {
    const Colour pile{50, 50, 50};
    for (int x = 0; x < 6; ++x) {
        state().field[19][x] = pile;
    }
    state().figure = {{{7, 19}, {6, 19}, {8, 19}, {9, 19}}};  // the row's last four cells
    state().colour = Colour{200, 60, 60};
    run_frame(*app);  // draws the figure in its final place
    state().fall_progress = state().fall_threshold;
    run_frame(*app);  // it settles, the pass removes the row; the window shows the last frame
    ASSERT_EQ(state().rows_cleared, 1);
    for (int x = 0; x < COLUMNS; ++x) {
        EXPECT_TRUE(window_shows_cell({x, 19}, x < 6 ? pile : Colour{200, 60, 60})) << x;
    }
    const auto before = std::chrono::steady_clock::now();
    run_frame(*app);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200))
        << "held for the pause";
    for (int x = 0; x < COLUMNS; ++x) {
        EXPECT_FALSE(window_shows_cell({x, 19}, x < 6 ? pile : Colour{200, 60, 60})) << x;
    }
}

TEST_F(FrameTest, TheRequestsOfAFrameAreForgottenByTheNext) {
    press(SDLK_LEFT);
    press(SDLK_UP);
    run_frame(*app);
    const Figure after_keys = state().figure;
    run_frame(*app);
    EXPECT_EQ(state().figure, after_keys) << "no shift or turn without a key";
}

TEST_F(FrameTest, ARecordEditedFromOutsideShowsInTheNextFrameAndIsTheOneCompared) {
    run_frame(*app);
    finish_stores();  // the first record, made
    write_file(folder / "record", "2500");
    run_frame(*app);
    const SurfacePtr expected =
        testing::expected_window(app->screen, {{"2500", 25, {255, 215, 0, 255}, {300, 280}}});
    EXPECT_TRUE(testing::same_pixels(picture(), expected.get(), RECORD_VALUE_AREA));
    state().score = 2000;
    settling_in_the_top_row();
    run_frame(*app);
    finish_stores();
    EXPECT_EQ(read_file(folder / "record"), "2500") << "the edited record beats the score";
}

TEST_F(FrameTest, AnUnreadableRecordIsNotShownInTheFramesItCannotBeRead) {
    write_file(folder / "record", "700");
    run_frame(*app);
    std::filesystem::remove(folder / "record");
    std::filesystem::create_directory(folder / "record");
    run_frame(*app);
    const SurfacePtr expected = testing::expected_window(app->screen, {});
    EXPECT_TRUE(testing::same_pixels(picture(), expected.get(), RECORD_VALUE_AREA))
        << "no stale 700";
}

// A display lost in a frame's waits (a row's pause) or presents (the mosaic's) ends the next frame
// after its pause and before SDL's event pump, which on a lost Wayland connection could spin for
// ever: its events are left untaken, and the rules do not run.
TEST_F(FrameTest, ADisplayLostBeforeTheEventsEndsTheFrameAfterItsPauseWithoutTakingThem) {
    fill_rows(18, 19);
    settling_at(moved(STARTING_FIGURES[1], 4, 18));
    run_frame(*app);  // removes the two rows: the next frame holds them for its pause first
    app->display->report_loss("lost the connection to the display");
    const Figure falling = state().figure;
    press(SDLK_LEFT);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(run_frame(*app), Outcome::display_lost);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(400))
        << "the rows were held";
    EXPECT_EQ(state().figure, falling) << "the rules did not run";
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1)
        << "the key was not taken";
}

TEST_F(FrameTest, AGameOverStoresTheGreaterRecordAndStartsANewGame) {
    for (const auto& [stored, score, after] :
         {std::tuple{"500", 300, "500"}, {"500", 700, "700"}}) {
        write_file(folder / "record", stored);
        state().score = score;
        state().fall_speed = 90;
        settling_in_the_top_row();
        const Figure next = state().next_figure;
        Rng same_draws = app->rng;
        const Figure drawn_next = random_figure(same_draws);
        run_frame(*app);
        finish_stores();
        EXPECT_EQ(read_file(folder / "record"), after);
        EXPECT_EQ(state().score, 0);
        EXPECT_EQ(state().fall_speed, 60);
        EXPECT_EQ(state().field, Field{});
        EXPECT_EQ(state().figure, next) << "the figures go on into the new game";
        EXPECT_EQ(state().next_figure, drawn_next);
    }
}

// The end of a game covers the whole playfield within its frame, each square in a colour of the
// mosaic's own generator: the rules' generator is left as the rules alone leave it, so a seeded
// game plays on the same whatever the mosaic draws.
TEST_F(FrameTest, AGameOverCoversThePlayfieldInColoursOfItsOwnAndLeavesTheRulesDrawsAlone) {
    for (const unsigned mosaic_seed : {1U, 2U}) {
        settling_in_the_top_row();
        app->rng.seed(5);
        app->mosaic_colours.seed(mosaic_seed);
        GameState rules_alone = state();
        Rng rules_rng(5);
        ASSERT_TRUE(play_frame(rules_alone, {}, rules_rng));
        run_frame(*app);
        EXPECT_EQ(app->rng, rules_rng) << "mosaic seed " << mosaic_seed;
        EXPECT_EQ(state().figure, rules_alone.figure);
        EXPECT_EQ(state().next_figure, rules_alone.next_figure);
        EXPECT_EQ(state().next_colour, rules_alone.next_colour);
        Rng mosaic(mosaic_seed);
        for (std::size_t index = 0; index < app->screen.grid.size(); ++index) {
            const SDL_Rect square = app->screen.grid[index];
            const SDL_Rect on_window{square.x + PLAYFIELD_POS.x, square.y + PLAYFIELD_POS.y, TILE,
                                     TILE};
            ASSERT_TRUE(testing::is_filled(picture(), on_window, random_colour(mosaic)))
                << "mosaic seed " << mosaic_seed << ", square " << index;
        }
    }
}

// A new size noticed while a frame takes its events is followed at the start of the next: new
// pixels, the picture in their middle (shrunk to fit whole in a small window) drawn whole and
// shown whole; back at its own size the picture is again a view of the window's pixels.
TEST_F(FrameTest, ANewSizeIsFollowedAtTheNextFramesStartAndTheWholePictureShown) {
    run_frame(*app);
    SDL_Window* handle = app->window.handle.get();
    SDL_SetWindowMinimumSize(handle, 1, 1);  // as a tiling desktop, which gives no heed to it
    SDL_SetWindowSize(handle, 200, 200);
    run_frame(*app);
    EXPECT_EQ(app->window.state, WindowState::resized) << "noticed, not yet followed";

    run_frame(*app);
    const WindowView& view = app->window.view;
    ASSERT_NE(view.surface, nullptr);
    EXPECT_EQ(view.surface, SDL_GetWindowSurface(handle));
    EXPECT_EQ(app->window.state, WindowState::up_to_date);
    EXPECT_EQ(view.scale, 0) << "shrunk";
    EXPECT_TRUE(SDL_RectEquals(&view.place, std::array{SDL_Rect{20, 0, 159, 200}}.data()));
    const SDL_Surface* drawn = picture();
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const bool inside = x >= 20 && x < 179;
            const Colour expected =
                inside ? testing::pixel(drawn, ((x - 20) * 2 + 1) * 430 / (2 * 159),
                                        (y * 2 + 1) * 540 / (2 * 200))
                       : Colour{0, 0, 0};
            ASSERT_EQ(testing::pixel(view.surface, x, y), expected) << x << ", " << y;
        }
    }

    SDL_SetWindowSize(handle, WINDOW_SIZE.x, WINDOW_SIZE.y);
    run_frame(*app);
    run_frame(*app);
    EXPECT_EQ(app->window.view.scale, 1);
    EXPECT_EQ(picture()->pixels, app->window.view.surface->pixels)
        << "a view of the window's pixels, not a copy";
}

// The rules of a frame in their order, each case one that another order plays differently: the
// fast drop starts before gravity, the shift comes before gravity, the turn after it, and the
// full-row pass after both.
struct OrderCase {
    std::string name;
    std::vector<SDL_Keycode> keys;
    int fall_progress;
    Figure falling;
    Figure expected_figure;
    std::vector<std::string_view> expected_rows;  // the bottom rows of the field afterwards
};

class FrameOrderTest : public FrameTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(FrameOrderTest, TheRulesOfAFrameActInTheirOrder) {
    const OrderCase& c = GetParam();
    state().field = testing::field_from({"aaaaaaa..."});
    state().figure = c.falling;
    state().colour = testing::colour_of('c');
    state().next_figure = STARTING_FIGURES[0];
    state().fall_progress = c.fall_progress;
    for (const SDL_Keycode key : c.keys) {
        press(key);
    }
    run_frame(*app);
    EXPECT_EQ(state().figure, c.expected_figure);
    EXPECT_EQ(testing::rows_of(state().field, static_cast<int>(c.expected_rows.size())),
              std::vector<std::string>(c.expected_rows.begin(), c.expected_rows.end()));
}

const Figure FLAT_ABOVE_THE_ROW{{{4, 18}, {3, 18}, {5, 18}, {6, 18}}};

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameOrderTest,
    ::testing::Values(
        // Settling first: the figure that turns is the new one.
        OrderCase{"TheTurnComesAfterGravity",
                  {SDLK_UP},
                  2000,
                  FLAT_ABOVE_THE_ROW,
                  {{{4, 1}, {4, 0}, {4, 2}, {4, 3}}},
                  {"...cccc...", "aaaaaaa..."}},
        // The shifted figure settles; the new one enters unshifted.
        OrderCase{"TheShiftComesBeforeGravity",
                  {SDLK_RIGHT},
                  2000,
                  FLAT_ABOVE_THE_ROW,
                  STARTING_FIGURES[0],
                  {"....cccc..", "aaaaaaa..."}},
        // 50 + 60 passes the fast drop's threshold: the figure steps down in this frame.
        OrderCase{"TheFastDropStartsBeforeGravity",
                  {SDLK_DOWN},
                  50,
                  STARTING_FIGURES[0],
                  {{{4, 2}, {3, 2}, {5, 2}, {6, 2}}},
                  {"aaaaaaa..."}},
        // The row that settling completes vanishes in the same frame.
        OrderCase{"FullRowsGoAfterGravity",
                  {},
                  2000,
                  {{{8, 19}, {7, 19}, {9, 19}, {7, 18}}},
                  STARTING_FIGURES[0],
                  {"..........", ".......c.."}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zobrik
