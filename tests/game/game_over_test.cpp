#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/figures.h"
#include "game/full_rows.h"
#include "game/game_over.h"
#include "game/moves.h"
#include "support/boards.h"

namespace zobrik {
namespace {

using testing::field_from;

struct OverCase {
    std::string name;
    std::vector<std::string_view> rows;  // the whole field before the frame's row pass
    bool over;
};

class GameOverTest : public ::testing::TestWithParam<OverCase> {};

// A field with a cell in column 0 of every row but the top two, and the rows given.
std::vector<std::string_view> field_rows(std::string_view row0,
                                         std::string_view row1 = "..........",
                                         std::string_view row19 = "a.........") {
    std::vector<std::string_view> rows(ROWS, "a.........");
    rows[0] = row0;
    rows[1] = row1;
    rows[ROWS - 1] = row19;
    return rows;
}

TEST_P(GameOverTest, EndsTheGameOnlyForACellLeftInRowZeroAfterThePass) {
    GameState state;
    state.field = field_from(GetParam().rows);
    remove_full_rows(state);
    EXPECT_EQ(is_game_over(state), GetParam().over);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, GameOverTest,
    ::testing::Values(OverCase{"ACellInRowZero", field_rows(".........a"), true},
                      OverCase{"TemplateZeroSettledInRowOne",
                               field_rows("..........", "...aaaa..."), false},
                      OverCase{"AFullRowZeroThatThePassRemoves", field_rows("aaaaaaaaaa"), false},
                      OverCase{"RowZeroOverAFullRowThatThePassRemoves",
                               field_rows("...a......", "..........", "aaaaaaaaaa"), false}),
    [](const auto& info) { return info.param.name; });

TEST(GameOverTest, TemplateZeroSettlingAtItsStartingPlaceDoesNotEndTheGame) {
    GameState state;
    state.figure = STARTING_FIGURES[0];
    state.field = field_from(std::vector<std::string_view>(ROWS - 2, "a........."));  // rows 2..19
    for (int y = 2; y < ROWS; ++y) {
        state.field[y][4] = state.field[y][0];
    }
    state.fall_progress = state.fall_threshold;
    Rng rng(2);
    gravity_step(state, rng);
    remove_full_rows(state);
    ASSERT_TRUE(state.field[1][4].has_value()) << "settled in row 1";
    EXPECT_FALSE(is_game_over(state));
}

TEST(GameOverTest, ResetEmptiesTheFieldAndRestoresThePaceButKeepsTheFigures) {
    Rng rng(4);
    GameState state = new_game(rng);
    state.field = field_from({"a.........", "bbbbbbbbb."});
    state.field[0][3] = Colour{50, 60, 70};
    state.score = 2300;
    state.rows_cleared = 2;
    state.fall_progress = 1500;
    state.fall_speed = 90;
    state.fall_threshold = 100;
    const GameState before = state;

    reset_game(state);

    EXPECT_EQ(state.field, Field{});
    EXPECT_EQ(state.score, 0);
    EXPECT_EQ(state.fall_progress, 0);
    EXPECT_EQ(state.fall_speed, 60);
    EXPECT_EQ(state.fall_threshold, 2000);
    EXPECT_EQ(state.figure, before.figure);
    EXPECT_EQ(state.colour, before.colour);
    EXPECT_EQ(state.next_figure, before.next_figure);
    EXPECT_EQ(state.next_colour, before.next_colour);
    EXPECT_EQ(state.rows_cleared, 2);
    EXPECT_FALSE(is_game_over(state));
}

}  // namespace
}  // namespace zobrik
