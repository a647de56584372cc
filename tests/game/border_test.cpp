#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "field_text.h"
#include "game/figures.h"
#include "game/game_state.h"

namespace zobrik {
namespace {

using testing::field_from;

struct BorderCase {
    std::string name;
    Figure figure;
    bool passes;
};

class BorderTest : public ::testing::TestWithParam<BorderCase> {};

TEST_P(BorderTest, JudgesTheFigureAgainstWallsFloorAndPile) {
    GameState state;
    state.field = field_from({"....X.....", ".........."});  // one settled cell at (4, 18)
    state.figure = GetParam().figure;
    EXPECT_EQ(check_borders(state), GetParam().passes);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, BorderTest,
    ::testing::Values(
        BorderCase{"InsideOnFreeCells", {{{0, 0}, {9, 0}, {0, 19}, {9, 19}}}, true},
        BorderCase{"OneCellInColumnMinusOne", {{{1, 5}, {0, 5}, {-1, 5}, {2, 5}}}, false},
        BorderCase{"OneCellInColumnTen", {{{8, 5}, {9, 5}, {10, 5}, {7, 5}}}, false},
        BorderCase{"OneCellInRowTwenty", {{{5, 18}, {5, 19}, {5, 20}, {6, 19}}}, false},
        BorderCase{"OneCellOverASettledCell", {{{3, 18}, {4, 18}, {5, 18}, {6, 18}}}, false},
        BorderCase{"CellsJustBesideTheSettledCell", {{{3, 18}, {5, 18}, {3, 17}, {5, 17}}}, true},
        BorderCase{"OneCellInRowMinusOne", {{{5, 0}, {5, -1}, {4, -1}, {4, 0}}}, true}),
    [](const auto& info) { return info.param.name; });

TEST(BorderTest, NeverReadsOutsideTheFieldForCellsAboveIt) {
    // Under the address sanitizer a read of field[-1] would be reported here.
    GameState state;
    state.field = field_from({"XXXXXXXXXX"});
    state.figure = {{{0, -1}, {9, -1}, {4, -1}, {5, -1}}};
    EXPECT_TRUE(check_borders(state));
}

TEST(FiguresTest, PlacedTemplatesStartAtTheirStartingCells) {
    const std::vector<Figure> starting = {
        {{{4, 1}, {3, 1}, {5, 1}, {6, 1}}}, {{{5, 0}, {4, 0}, {4, 1}, {5, 1}}},
        {{{4, 1}, {4, 2}, {5, 1}, {5, 0}}}, {{{5, 1}, {4, 1}, {5, 2}, {4, 0}}},
        {{{5, 1}, {5, 0}, {5, 2}, {4, 0}}}, {{{5, 1}, {5, 0}, {5, 2}, {6, 0}}},
        {{{5, 1}, {5, 0}, {5, 2}, {4, 1}}},
    };
    ASSERT_EQ(figures.size(), starting.size());
    for (std::size_t t = 0; t < starting.size(); ++t) {
        EXPECT_EQ(figures[t], starting[t]) << "template " << t;
        GameState state;
        state.figure = figures[t];
        EXPECT_TRUE(check_borders(state)) << "template " << t << " fits an empty field";
    }
}

TEST(FiguresTest, MadeColoursSpanThirtyToTwoHundredFiftyFiveInEveryChannel) {
    Rng rng(7);
    int lowest = 255;
    int highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const Colour c = get_color(rng);
        lowest = std::min({lowest, int(c.r), int(c.g), int(c.b)});
        highest = std::max({highest, int(c.r), int(c.g), int(c.b)});
    }
    EXPECT_EQ(lowest, 30);
    EXPECT_EQ(highest, 255);
}

TEST(FiguresTest, RandomFiguresAreFreshCopiesOfEveryTemplate) {
    Rng rng(11);
    std::set<std::size_t> seen;
    for (int i = 0; i < 500; ++i) {
        const Figure figure = random_figure(rng);
        const auto found = std::find(figures.begin(), figures.end(), figure);
        ASSERT_NE(found, figures.end());
        seen.insert(static_cast<std::size_t>(found - figures.begin()));
    }
    EXPECT_EQ(seen.size(), figures.size());
}

TEST(NewGameTest, StartsEmptyWithTwoIndependentlyDrawnFigures) {
    bool same_template_seen = false;
    bool different_templates_seen = false;
    for (unsigned seed = 0; seed < 200; ++seed) {
        Rng rng(seed);
        const GameState state = new_game(rng);
        EXPECT_EQ(state.field, Field{});
        EXPECT_EQ(state.score, 0);
        EXPECT_EQ(state.lines, 0);
        EXPECT_EQ(state.anim_count, 0);
        EXPECT_EQ(state.anim_speed, 60);
        EXPECT_EQ(state.anim_limit, 2000);
        (state.figure == state.next_figure ? same_template_seen : different_templates_seen) = true;
    }
    EXPECT_TRUE(same_template_seen);
    EXPECT_TRUE(different_templates_seen);
}

TEST(NewGameTest, SameSeedGivesTheSameGame) {
    Rng first(42);
    Rng second(42);
    const GameState a = new_game(first);
    const GameState b = new_game(second);
    EXPECT_EQ(a.figure, b.figure);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.next_figure, b.next_figure);
    EXPECT_EQ(a.next_color, b.next_color);
}

}  // namespace
}  // namespace zobrik
