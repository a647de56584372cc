#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/figures.h"
#include "game/game_over.h"
#include "game/moves.h"
#include "support/boards.h"

namespace zobrik {
namespace {

using testing::field_from;
using testing::moved;
using testing::rows_of;

constexpr Colour RED{200, 40, 40};
constexpr Colour BLUE{40, 40, 200};

// A game whose next gravity step falls due in the coming frame.
GameState due_to_step(Figure figure, Field field = {}) {
    GameState state;
    state.field = field;
    state.figure = figure;
    state.colour = RED;
    state.next_figure = STARTING_FIGURES[1];
    state.next_colour = BLUE;
    state.fall_progress = state.fall_threshold;
    return state;
}

struct ShiftCase {
    std::string name;
    std::vector<std::string_view> bottom_rows;
    Figure figure;
    int dx;
    Figure expected;
};

class ShiftTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftTest, MovesTheFigureOnlyWhereItFits) {
    GameState state;
    state.field = field_from(GetParam().bottom_rows);
    state.figure = GetParam().figure;
    shift(state, GetParam().dx);
    EXPECT_EQ(state.figure, GetParam().expected);
}

const Figure LINE_AT_LEFT_WALL = {{{1, 19}, {0, 19}, {2, 19}, {3, 19}}};
const Figure LINE_AT_RIGHT_WALL = {{{7, 19}, {6, 19}, {8, 19}, {9, 19}}};

INSTANTIATE_TEST_SUITE_P(
    Walls, ShiftTest,
    ::testing::Values(
        ShiftCase{"AgainstTheLeftWall", {".........."}, LINE_AT_LEFT_WALL, -1, LINE_AT_LEFT_WALL},
        ShiftCase{"AgainstTheRightWall", {".........."}, LINE_AT_RIGHT_WALL, 1, LINE_AT_RIGHT_WALL},
        ShiftCase{"AgainstASettledCell", {"....X....."}, LINE_AT_LEFT_WALL, 1, LINE_AT_LEFT_WALL},
        ShiftCase{
            "FreeToTheRight", {".........."}, LINE_AT_LEFT_WALL, 1, moved(LINE_AT_LEFT_WALL, 1, 0)},
        ShiftCase{"FreeToTheLeft",
                  {".........."},
                  LINE_AT_RIGHT_WALL,
                  -1,
                  moved(LINE_AT_RIGHT_WALL, -1, 0)},
        ShiftCase{"NoShiftRequested", {".........."}, STARTING_FIGURES[0], 0, STARTING_FIGURES[0]},
        ShiftCase{"NoShiftRequestedOverSettledCells",
                  {"XXXXXXXXX.", "XXXXXXXXX."},
                  moved(STARTING_FIGURES[1], 0, 18),
                  0,
                  moved(STARTING_FIGURES[1], 0, 18)},
        // The square entered over settled cells: the test after moving cell 0 already sees
        // the others, so it cannot move at all.
        ShiftCase{"EnteredOverSettledCells",
                  {"XXXXXXXXX.", "XXXXXXXXX."},
                  moved(STARTING_FIGURES[1], 0, 18),
                  -1,
                  moved(STARTING_FIGURES[1], 0, 18)}),
    [](const auto& info) { return info.param.name; });

TEST(GravityTest, StepsDownToTheFloorThenSettlesAtTheNextDueStep) {
    const Figure above_floor = moved(STARTING_FIGURES[0], 0, 17);  // row 18
    GameState state = due_to_step(above_floor);
    Rng rng(1);

    gravity_step(state, rng);
    EXPECT_EQ(state.figure, moved(above_floor, 0, 1));
    EXPECT_EQ(state.fall_progress, 0);
    EXPECT_EQ(state.field, Field{});

    state.fall_progress = state.fall_threshold;
    gravity_step(state, rng);
    EXPECT_EQ(rows_of(state.field, 1), (std::vector<std::string>{"...????..."}));
    for (int x = 3; x <= 6; ++x) {
        EXPECT_EQ(state.field[19][x], RED);
    }
    EXPECT_EQ(state.figure, STARTING_FIGURES[1]) << "the previewed figure falls now";
    EXPECT_EQ(state.colour, BLUE);
    EXPECT_NE(state.next_figure, Figure{});
    EXPECT_EQ(state.fall_threshold, 2000);
}

TEST(GravityTest, SettlingOverwritesTheCellsAFigureEnteredOver) {
    // The square stands over settled cells and cannot step down, so it settles where it stands.
    GameState state =
        due_to_step(moved(STARTING_FIGURES[1], 0, 18), field_from({"XXXXXXXXX.", "XXXXXXXXX."}));
    Rng rng(1);
    gravity_step(state, rng);
    EXPECT_EQ(rows_of(state.field, 2), (std::vector<std::string>{"XXXX??XXX.", "XXXX??XXX."}));
}

struct PaceCase {
    std::string name;
    int fall_speed;
    int fall_threshold;
    std::vector<int> step_frames;  // the frames, counted from 1, in which the figure steps down
};

class PaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PaceTest, StepsDownInTheExpectedFrames) {
    GameState state;
    state.figure = STARTING_FIGURES[0];
    state.fall_speed = GetParam().fall_speed;
    state.fall_threshold = GetParam().fall_threshold;
    Rng rng(3);
    std::vector<int> steps;
    for (int frame = 1; frame <= 70; ++frame) {
        const Figure before = state.figure;
        gravity_step(state, rng);
        if (state.figure != before) {
            steps.push_back(frame);
        }
    }
    const std::vector<int>& expected = GetParam().step_frames;
    ASSERT_GE(steps.size(), expected.size());
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + expected.size()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, PaceTest,
    ::testing::Values(PaceCase{"StartingValuesEvery34thFrame", 60, 2000, {34, 68}},
                      PaceCase{"FastDropEverySecondFrame", 60, 100, {2, 4, 6, 8}},
                      PaceCase{"SpeedAtTheLimitEverySecondFrame", 2000, 2000, {2, 4, 6}},
                      PaceCase{"SpeedPastTheLimitEveryFrame", 2001, 2000, {1, 2, 3, 4}}),
    [](const auto& info) { return info.param.name; });

TEST(GravityTest, FastDropStepsInTheFrameOfTheDownPressOnceTheCountPassesIt) {
    GameState state;
    state.figure = STARTING_FIGURES[0];
    state.fall_progress = 60;  // one frame of the normal fall has passed
    Rng rng(3);
    start_fast_drop(state);
    gravity_step(state, rng);
    EXPECT_EQ(state.figure, moved(STARTING_FIGURES[0], 0, 1));
}

TEST(GravityTest, ADownPressInTheFrameOfSettlingLeavesTheNextFigureAtTheNormalPace) {
    GameState state = due_to_step(moved(STARTING_FIGURES[0], 0, 18));
    Rng rng(5);
    start_fast_drop(state);
    state.fall_progress = 200;
    gravity_step(state, rng);
    EXPECT_EQ(state.figure, STARTING_FIGURES[1]);
    EXPECT_EQ(state.fall_threshold, 2000);
}

TEST(GravityTest, FastDropLastsUntilTheFigureSettles) {
    GameState state;
    state.figure = STARTING_FIGURES[0];
    state.next_figure = STARTING_FIGURES[0];
    Rng rng(5);
    start_fast_drop(state);
    int frames = 0;
    while (state.field == Field{}) {
        EXPECT_EQ(state.fall_threshold, 100);
        gravity_step(state, rng);
        ++frames;
    }
    EXPECT_EQ(frames, 2 * 19) << "18 steps down to row 19, then the failed step";
    EXPECT_EQ(state.fall_threshold, 2000);
}

TEST(TurnTest, TemplateZeroTurnedTwiceLiesFlatOneColumnFurtherLeft) {
    GameState state;
    state.figure = STARTING_FIGURES[0];
    turn(state);
    EXPECT_EQ(state.figure, (Figure{{{4, 1}, {4, 0}, {4, 2}, {4, 3}}}));
    turn(state);
    EXPECT_EQ(state.figure, (Figure{{{4, 1}, {5, 1}, {3, 1}, {2, 1}}}));
}

TEST(TurnTest, FourTurnsBringEveryFigureBackOntoItsOwnCells) {
    for (std::size_t t = 0; t < STARTING_FIGURES.size(); ++t) {
        GameState state;
        state.figure = moved(STARTING_FIGURES[t], 0, 8);
        for (int i = 0; i < 4; ++i) {
            const Figure before = state.figure;
            turn(state);
            EXPECT_NE(state.figure, before) << "template " << t << ", turn " << i + 1;
        }
        EXPECT_EQ(state.figure, moved(STARTING_FIGURES[t], 0, 8)) << "template " << t;
    }
}

TEST(TurnTest, TheSquareWalksAroundItsPivot) {
    GameState state;
    state.figure = moved(STARTING_FIGURES[1], 0, 5);  // rows 5 and 6, columns 4 and 5
    const std::vector<std::pair<int, int>> corner_shifts = {{0, -1}, {1, -1}, {1, 0}, {0, 0}};
    for (const auto& [dx, dy] : corner_shifts) {
        turn(state);
        int left = COLUMNS;
        int top = ROWS;
        for (const Cell cell : state.figure) {
            left = std::min(left, cell.x);
            top = std::min(top, cell.y);
        }
        EXPECT_EQ(left, 4 + dx);
        EXPECT_EQ(top, 5 + dy);
        EXPECT_EQ(state.figure[0], (Cell{5, 5})) << "the pivot stays";
    }
}

TEST(TurnTest, ARefusedTurnLeavesTheFigureWhereItWas) {
    const std::vector<Figure> refused = {
        {{{0, 5}, {0, 4}, {0, 6}, {1, 4}}},  // template 5 against the left wall
        moved(STARTING_FIGURES[0], 0, 17),   // lying flat in row 18: turned it needs row 20
    };
    for (const Figure& figure : refused) {
        GameState state;
        state.figure = figure;
        turn(state);
        EXPECT_EQ(state.figure, figure);
    }
}

TEST(TurnTest, AFigureOverSettledCellsCannotShiftYetTurnsOntoFreeCells) {
    GameState state;
    state.figure = moved(STARTING_FIGURES[0], 0, 9);  // flat in row 10, cell 2 at (5, 10)
    state.field[10][5] = BLUE;
    for (const int dx : {-1, 1}) {
        shift(state, dx);
        EXPECT_EQ(state.figure, moved(STARTING_FIGURES[0], 0, 9));
    }
    turn(state);
    EXPECT_EQ(state.figure, (Figure{{{4, 10}, {4, 9}, {4, 11}, {4, 12}}}));
}

TEST(TopRowTest, CellsTurnedAboveTheFieldAreFreeAndAreNotStoredWhenTheFigureSettles) {
    GameState state = due_to_step(STARTING_FIGURES[1]);
    state.field[1][5] = BLUE;  // right under the square's pivot once it has turned
    turn(state);
    EXPECT_EQ(state.figure, (Figure{{{5, 0}, {5, -1}, {4, -1}, {4, 0}}}));
    Rng rng(9);
    gravity_step(state, rng);
    EXPECT_EQ(state.field[0][4], RED);
    EXPECT_EQ(state.field[0][5], RED);
    EXPECT_TRUE(is_game_over(state)) << "a cell above the field always comes with one in row 0";
}

}  // namespace
}  // namespace zobrik
