#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "game/figures.h"
#include "game/full_rows.h"
#include "game/moves.h"
#include "render/colours.h"
#include "render/scene.h"
#include "screen_fixture.h"

namespace zobrik {
namespace {

constexpr Colour GRID{40, 40, 40};
constexpr Colour RED{220, 40, 40};
constexpr Colour BLUE{40, 60, 230};

// A next figure whose preview lies wholly outside the window, to look at the texts alone.
constexpr Figure OUT_OF_SIGHT{{{-9, -9}, {-9, -9}, {-9, -9}, {-9, -9}}};

using testing::is_filled;
using testing::pixel;

class SceneTest : public testing::ScreenTest {
  protected:
    SceneTest() { composite_backgrounds(screen); }

    SDL_Surface* playfield() const { return screen.playfield.get(); }
    Colour playfield_background(int x, int y) const { return pixel(background_image.get(), x, y); }

    // The playfield's background image as its file holds it, read apart from the screen.
    const SurfacePtr background_image = [] {
        const auto path = std::filesystem::path(ZOBRIK_GAME_DIR) / "img" / "bg2.png";
        const SurfacePtr loaded(IMG_Load(path.string().c_str()));
        return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
    }();
};

TEST_F(SceneTest, TheGridOutlinesEachSquareAlongItsInside) {
    GameState state;
    state.figure = OUT_OF_SIGHT;
    draw_scene(screen, state);
    for (const SDL_Point p : {SDL_Point{0, 0},
                              {24, 0},
                              {0, 24},
                              {24, 24},
                              {12, 0},
                              {0, 12},
                              {25, 25},
                              {49, 49},
                              {249, 499},
                              {225, 475}}) {
        EXPECT_EQ(pixel(playfield(), p.x, p.y), GRID) << p.x << ", " << p.y;
    }
    for (const SDL_Point p : {SDL_Point{1, 1}, {12, 12}, {23, 23}, {26, 26}, {248, 498}}) {
        EXPECT_EQ(pixel(playfield(), p.x, p.y), playfield_background(p.x, p.y))
            << p.x << ", " << p.y;
    }
}

TEST_F(SceneTest, AFilledCellCoversItsSquareButTheTwoPixelStripAtRightAndBottom) {
    GameState state;
    state.figure = {{{2, 3}, {2, 3}, {2, 3}, {2, 3}}};
    state.colour = RED;
    draw_scene(screen, state);
    EXPECT_TRUE(is_filled(playfield(), {50, 75, 23, 23}, RED));
    EXPECT_EQ(pixel(playfield(), 73, 80), playfield_background(73, 80)) << "strip at the right";
    EXPECT_EQ(pixel(playfield(), 74, 80), GRID) << "right outline shows";
    EXPECT_EQ(pixel(playfield(), 60, 98), playfield_background(60, 98)) << "strip at the bottom";
    EXPECT_EQ(pixel(playfield(), 60, 99), GRID) << "bottom outline shows";
    EXPECT_EQ(pixel(playfield(), 49, 80), GRID) << "the square to the left keeps its outline";
}

TEST_F(SceneTest, SettledCellsAreDrawnOverTheFallingFigureInTheirOwnColours) {
    GameState state;
    state.figure = {{{0, 19}, {1, 19}, {2, 19}, {3, 19}}};
    state.colour = RED;
    state.field[19][1] = BLUE;
    state.field[0][9] = Colour{30, 255, 30};
    draw_scene(screen, state);
    EXPECT_TRUE(is_filled(playfield(), cell_rect({0, 19}, {0, 0}), RED));
    EXPECT_TRUE(is_filled(playfield(), cell_rect({1, 19}, {0, 0}), BLUE));
    EXPECT_TRUE(is_filled(playfield(), cell_rect({9, 0}, {0, 0}), (Colour{30, 255, 30})));
}

TEST_F(SceneTest, AnEmptyFieldShowsOnlyTheGridOverThePlayfieldBackground) {
    GameState state;
    state.figure = {{{0, -1}, {1, -1}, {2, -1}, {3, -1}}};  // above the field: clipped
    state.colour = RED;
    draw_scene(screen, state);
    for (int y = 0; y < PLAYFIELD_SIZE.y; ++y) {
        for (int x = 0; x < PLAYFIELD_SIZE.x; ++x) {
            const bool outline =
                x % TILE == 0 || x % TILE == TILE - 1 || y % TILE == 0 || y % TILE == TILE - 1;
            ASSERT_EQ(pixel(playfield(), x, y), outline ? GRID : playfield_background(x, y))
                << x << ", " << y;
        }
    }
}

TEST_F(SceneTest, ThePreviewShowsTheNextFigureAtItsStartingCellsBesideThePlayfield) {
    GameState state;
    state.figure = STARTING_FIGURES[0];
    state.colour = RED;
    state.next_figure = STARTING_FIGURES[5];  // (5, 1) (5, 0) (5, 2) (6, 0)
    state.next_colour = BLUE;
    draw_scene(screen, state);
    for (const SDL_Point p : {SDL_Point{335, 115}, {335, 90}, {335, 140}, {360, 90}}) {
        EXPECT_TRUE(is_filled(screen.picture, {p.x, p.y, 23, 23}, BLUE)) << p.x << ", " << p.y;
    }
    for (const SDL_Point p : {SDL_Point{285, 115}, {310, 115}, {360, 115}, {310, 90}}) {
        EXPECT_NE(pixel(screen.picture, p.x + 5, p.y + 5), BLUE) << "no preview cell at " << p.x;
        EXPECT_NE(pixel(screen.picture, p.x + 5, p.y + 5), RED) << "never the falling figure";
    }
}

// The side panel of a frame without a record: the title in dark orange, the caption "score:" in
// green and the score in white, each at its place.
::testing::AssertionResult shows_panel_with_score(const testing::ScreenTest& test, int score) {
    const SurfacePtr expected =
        test.expected_window({{"ZOBRIK", 35, {255, 140, 0, 255}, {280, 20}},
                              {"score:", 25, {0, 255, 0, 255}, {290, 350}},
                              {std::to_string(score), 25, {255, 255, 255, 255}, {300, 400}}});
    return test.window_shows(expected.get(), testing::SIDE_PANEL);
}

TEST_F(SceneTest, TitleCaptionAndScoreStandInTheirColoursAtTheirPlacesFrameAfterFrame) {
    GameState state;
    state.next_figure = OUT_OF_SIGHT;
    for (const int score : {0, 1500, 0, 700}) {
        state.score = score;
        composite_backgrounds(screen);
        draw_scene(screen, state);
        EXPECT_TRUE(shows_panel_with_score(*this, score)) << "score " << score;
    }
}

TEST_F(SceneTest, TheScoreDrawnAfterAClearIsTheClearsPoints) {
    GameState state;
    state.field[19] = {RED, RED, RED, RED, RED, RED};
    state.figure = {{{7, 19}, {6, 19}, {8, 19}, {9, 19}}};
    state.colour = BLUE;
    state.fall_progress = state.fall_threshold;
    Rng rng(1);
    gravity_step(state, rng);
    remove_full_rows(state);
    state.next_figure = OUT_OF_SIGHT;
    draw_scene(screen, state);
    EXPECT_TRUE(shows_panel_with_score(*this, 100));
}

TEST_F(SceneTest, TheWindowShowsLastFramesPlayfieldAndThisFramesDrawingReplacesIt) {
    SDL_FillRect(playfield(), nullptr, map_colour(playfield(), RED));
    composite_backgrounds(screen);
    EXPECT_TRUE(is_filled(screen.picture, {20, 20, 250, 500}, RED));
    EXPECT_EQ(pixel(screen.picture, 19, 19), pixel(screen.window_background.get(), 19, 19));
    GameState empty;
    empty.figure = OUT_OF_SIGHT;
    empty.next_figure = OUT_OF_SIGHT;
    draw_scene(screen, empty);
    EXPECT_EQ(pixel(playfield(), 112, 112), playfield_background(112, 112));
    EXPECT_TRUE(is_filled(screen.picture, {20, 20, 250, 500}, RED)) << "until the next";
}

}  // namespace
}  // namespace zobrik
