#include <gtest/gtest.h>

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

class SceneTest : public testing::ScreenTest {
  protected:
    SceneTest() { composite_backgrounds(screen); }

    SDL_Surface* game_sc() const { return screen.game_sc.get(); }
    Colour playfield_background(int x, int y) const { return pixel(screen.game_bg.get(), x, y); }
};

TEST_F(SceneTest, TheGridOutlinesEachSquareAlongItsInside) {
    draw_grid(game_sc(), screen.grid);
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
        EXPECT_EQ(pixel(game_sc(), p.x, p.y), GRID) << p.x << ", " << p.y;
    }
    for (const SDL_Point p : {SDL_Point{1, 1}, {12, 12}, {23, 23}, {26, 26}, {248, 498}}) {
        EXPECT_EQ(pixel(game_sc(), p.x, p.y), playfield_background(p.x, p.y)) << p.x << ", " << p.y;
    }
}

TEST_F(SceneTest, AFilledCellCoversItsSquareButTheTwoPixelStripAtRightAndBottom) {
    draw_grid(game_sc(), screen.grid);
    draw_figure(game_sc(), {{{2, 3}, {2, 3}, {2, 3}, {2, 3}}}, RED, {0, 0});
    EXPECT_TRUE(is_filled(game_sc(), {50, 75, 23, 23}, RED));
    EXPECT_EQ(pixel(game_sc(), 73, 80), playfield_background(73, 80)) << "strip at the right";
    EXPECT_EQ(pixel(game_sc(), 74, 80), GRID) << "right outline shows";
    EXPECT_EQ(pixel(game_sc(), 60, 98), playfield_background(60, 98)) << "strip at the bottom";
    EXPECT_EQ(pixel(game_sc(), 60, 99), GRID) << "bottom outline shows";
    EXPECT_EQ(pixel(game_sc(), 49, 80), GRID) << "the square to the left keeps its outline";
}

TEST_F(SceneTest, SettledCellsAreDrawnOverTheFallingFigureInTheirOwnColours) {
    GameState state;
    state.figure = {{{0, 19}, {1, 19}, {2, 19}, {3, 19}}};
    state.color = RED;
    state.field[19][1] = BLUE;
    state.field[0][9] = Colour{30, 255, 30};
    draw_scene(screen, state);
    EXPECT_TRUE(is_filled(game_sc(), figure_rect({0, 19}, {0, 0}), RED));
    EXPECT_TRUE(is_filled(game_sc(), figure_rect({1, 19}, {0, 0}), BLUE));
    EXPECT_TRUE(is_filled(game_sc(), figure_rect({9, 0}, {0, 0}), (Colour{30, 255, 30})));
}

TEST_F(SceneTest, AnEmptyFieldShowsOnlyTheGridOverThePlayfieldBackground) {
    GameState state;
    state.figure = {{{0, -1}, {1, -1}, {2, -1}, {3, -1}}};  // above the field: clipped
    state.color = RED;
    draw_scene(screen, state);
    for (int y = 0; y < GAME_RES.y; ++y) {
        for (int x = 0; x < GAME_RES.x; ++x) {
            const bool outline =
                x % TILE == 0 || x % TILE == TILE - 1 || y % TILE == 0 || y % TILE == TILE - 1;
            ASSERT_EQ(pixel(game_sc(), x, y), outline ? GRID : playfield_background(x, y))
                << x << ", " << y;
        }
    }
}

TEST_F(SceneTest, ThePreviewShowsTheNextFigureAtItsStartingCellsBesideThePlayfield) {
    GameState state;
    state.figure = figures[0];
    state.color = RED;
    state.next_figure = figures[5];  // (5, 1) (5, 0) (5, 2) (6, 0)
    state.next_color = BLUE;
    draw_scene(screen, state);
    for (const SDL_Point p : {SDL_Point{335, 115}, {335, 90}, {335, 140}, {360, 90}}) {
        EXPECT_TRUE(is_filled(screen.sc, {p.x, p.y, 23, 23}, BLUE)) << p.x << ", " << p.y;
    }
    for (const SDL_Point p : {SDL_Point{285, 115}, {310, 115}, {360, 115}, {310, 90}}) {
        EXPECT_NE(pixel(screen.sc, p.x + 5, p.y + 5), BLUE) << "no preview cell at " << p.x;
        EXPECT_NE(pixel(screen.sc, p.x + 5, p.y + 5), RED) << "never the falling figure";
    }
}

TEST_F(SceneTest, TitleCaptionAndScoreStandInTheirColoursAtTheirPlaces) {
    GameState state;
    draw_scene(screen, state);
    SurfacePtr expected =
        background_with_text("ZOBRIK", screen.main_font.get(), DARKORANGE, TITLE_POS);
    draw_text(expected.get(), render_text(screen.font.get(), "score:", GREEN).get(),
              SCORE_CAPTION_POS);
    draw_text(expected.get(), render_text(screen.font.get(), "0", WHITE).get(), SCORE_POS);
    EXPECT_TRUE(shows_text(
        expected.get(), {TITLE_POS.x, TITLE_POS.y, screen.title->w, screen.title->h}, DARKORANGE));
    EXPECT_TRUE(shows_text(
        expected.get(),
        {SCORE_CAPTION_POS.x, SCORE_CAPTION_POS.y, screen.title_score->w, screen.title_score->h},
        GREEN));
    EXPECT_TRUE(shows_text(expected.get(), {SCORE_POS.x, SCORE_POS.y, 120, 40}, WHITE))
        << "a score of 0 is drawn as \"0\"";
}

TEST_F(SceneTest, TheScoreDrawnAfterAClearIsTheClearsPoints) {
    GameState state;
    state.field[19] = {RED, RED, RED, RED, RED, RED};
    state.figure = {{{7, 19}, {6, 19}, {8, 19}, {9, 19}}};
    state.color = BLUE;
    state.anim_count = state.anim_limit;
    Rng rng(1);
    gravity_step(state, rng);
    remove_full_rows(state);
    ASSERT_EQ(state.score, 100);
    draw_scene(screen, state);
    SurfacePtr expected = background_with_text("100", screen.font.get(), WHITE, SCORE_POS);
    EXPECT_TRUE(shows_text(expected.get(), {SCORE_POS.x, SCORE_POS.y, 120, 40}, WHITE));
}

TEST_F(SceneTest, TheWindowShowsLastFramesPlayfieldAndThePlayfieldIsClearedForThisOne) {
    SDL_FillRect(game_sc(), nullptr, map_colour(game_sc(), RED));
    composite_backgrounds(screen);
    EXPECT_TRUE(is_filled(screen.sc, {20, 20, 250, 500}, RED));
    EXPECT_EQ(pixel(screen.sc, 19, 19), pixel(screen.bg.get(), 19, 19));
    EXPECT_EQ(pixel(game_sc(), 100, 100), playfield_background(100, 100));
}

}  // namespace
}  // namespace zobrik
