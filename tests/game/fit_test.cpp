#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/figures.h"
#include "game/game_state.h"
#include "support/boards.h"

namespace zobrik {
namespace {

using testing::field_from;

struct FitCase {
    std::string name;
    Figure figure;
    bool fits;
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitTest, JudgesTheFigureAgainstWallsFloorAndPile) {
    GameState state;
    state.field = field_from({"....X.....", ".........."});  // one settled cell at (4, 18)
    state.figure = GetParam().figure;
    EXPECT_EQ(fits(state), GetParam().fits);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, FitTest,
    ::testing::Values(
        FitCase{"InsideOnFreeCells", {{{0, 0}, {9, 0}, {0, 19}, {9, 19}}}, true},
        FitCase{"OneCellInColumnMinusOne", {{{1, 5}, {0, 5}, {-1, 5}, {2, 5}}}, false},
        FitCase{"OneCellInColumnTen", {{{8, 5}, {9, 5}, {10, 5}, {7, 5}}}, false},
        FitCase{"OneCellInRowTwenty", {{{5, 18}, {5, 19}, {5, 20}, {6, 19}}}, false},
        FitCase{"OneCellOverASettledCell", {{{3, 18}, {4, 18}, {5, 18}, {6, 18}}}, false},
        FitCase{"CellsJustBesideTheSettledCell", {{{3, 18}, {5, 18}, {3, 17}, {5, 17}}}, true},
        FitCase{"OneCellInRowMinusOne", {{{5, 0}, {5, -1}, {4, -1}, {4, 0}}}, true}),
    [](const auto& info) { return info.param.name; });

TEST(FitTest, NeverReadsOutsideTheFieldForCellsAboveIt) {
    // Under the address sanitizer a read of field[-1] would be reported here.
    GameState state;
    state.field = field_from({"XXXXXXXXXX"});
    state.figure = {{{0, -1}, {9, -1}, {4, -1}, {5, -1}}};
    EXPECT_TRUE(fits(state));
}

// Four cells, each touching another by a side.
bool is_joined(const Figure& figure) {
    return std::all_of(figure.begin(), figure.end(), [&](Cell a) {
        return std::any_of(figure.begin(), figure.end(),
                           [&](Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; });
    });
}

TEST(StartingFiguresTest, AreSevenDifferentJoinedShapesThatEnterAnEmptyFieldAtTheTopMiddle) {
    std::set<std::set<std::pair<int, int>>> shapes;
    for (const Figure& figure : STARTING_FIGURES) {
        GameState state;
        state.figure = figure;
        EXPECT_TRUE(fits(state));
        EXPECT_TRUE(is_joined(figure));
        std::set<std::pair<int, int>> cells;
        for (const Cell cell : figure) {
            EXPECT_GE(cell.x, 2);
            EXPECT_LE(cell.x, 6);
            EXPECT_LE(cell.y, 2) << "enters in the top three rows";
            cells.emplace(cell.x, cell.y);
        }
        EXPECT_EQ(cells.size(), 4U) << "four distinct cells";
        shapes.insert(cells);
    }
    EXPECT_EQ(shapes.size(), 7U);
}

TEST(StartingFiguresTest, AreAllDrawnAndDrawnAsCopies) {
    Rng rng(11);
    std::set<std::size_t> seen;
    for (int i = 0; i < 500; ++i) {
        const Figure figure = random_figure(rng);
        const auto found = std::find(STARTING_FIGURES.begin(), STARTING_FIGURES.end(), figure);
        ASSERT_NE(found, STARTING_FIGURES.end());
        seen.insert(static_cast<std::size_t>(found - STARTING_FIGURES.begin()));
    }
    EXPECT_EQ(seen.size(), STARTING_FIGURES.size());
}

TEST(NewGameTest, StartsEmptyWithTwoIndependentlyDrawnFigures) {
    bool same_figure_seen = false;
    bool different_figures_seen = false;
    for (unsigned seed = 0; seed < 200; ++seed) {
        Rng rng(seed);
        const GameState state = new_game(rng);
        EXPECT_EQ(state.field, Field{});
        EXPECT_EQ(state.score, 0);
        EXPECT_EQ(state.rows_cleared, 0);
        EXPECT_EQ(state.fall_progress, 0);
        EXPECT_EQ(state.fall_speed, 60);
        EXPECT_EQ(state.fall_threshold, 2000);
        EXPECT_NE(state.colour, state.next_colour) << "each its own colour";
        (state.figure == state.next_figure ? same_figure_seen : different_figures_seen) = true;
    }
    EXPECT_TRUE(same_figure_seen);
    EXPECT_TRUE(different_figures_seen);
}

}  // namespace
}  // namespace zobrik
