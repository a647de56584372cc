#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/full_rows.h"
#include "support/boards.h"

namespace zobrik {
namespace {

using testing::field_from;
using testing::rows_of;

struct PassCase {
    std::string name;
    std::vector<std::string_view> before;  // the bottom rows of the field
    std::vector<std::string> after;        // the same rows after the pass
    int rows_cleared;
    int points;
};

class FullRowsTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(FullRowsTest, RemovesFullRowsAndDropsTheRestKeepingTheirColours) {
    const PassCase& c = GetParam();
    GameState state;
    state.field = field_from(c.before);
    state.score = 1000;
    state.rows_cleared = 3;  // from an earlier pass; counted anew
    remove_full_rows(state);
    EXPECT_EQ(rows_of(state.field, static_cast<int>(c.after.size())), c.after);
    EXPECT_EQ(state.rows_cleared, c.rows_cleared);
    EXPECT_EQ(state.score, 1000 + c.points);
    EXPECT_EQ(state.fall_speed, 60 + 3 * c.rows_cleared);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, FullRowsTest,
    ::testing::Values(
        PassCase{"NoFullRow",
                 {"a.........", "bbbbbbbbb.", "cc.ccccccc"},
                 {"a.........", "bbbbbbbbb.", "cc.ccccccc"},
                 0,
                 0},
        PassCase{"OneRow",
                 {"...a......", "b.b.......", "cccccccccc"},
                 {"..........", "...a......", "b.b......."},
                 1,
                 100},
        PassCase{"TwoRowsWithARowBetween",
                 {"a.........", "bbbbbbbbbb", "c.c.c.c.c.", "dddddddddd"},
                 {"..........", "..........", "a.........", "c.c.c.c.c."},
                 2,
                 300},
        PassCase{"ThreeRows",
                 {"e.........", "aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "d.d......."},
                 {"..........", "..........", "..........", "e.........", "d.d......."},
                 3,
                 700},
        PassCase{"FourRowsAtOnce",
                 {"e....e....", "aaaaaaaaaa", "bbbbbbbbbb", "cccccccccc", "dddddddddd"},
                 {"..........", "..........", "..........", "..........", "e....e...."},
                 4,
                 1500}),
    [](const auto& info) { return info.param.name; });

TEST(FullRowsTest, CellsInTheTopRowsDropWithTheRestAndLeaveEmptyRows) {
    std::vector<std::string_view> rows(ROWS, "a.........");
    rows[0] = "t.......t.";
    rows[1] = ".u......u.";
    rows[ROWS - 1] = "ffffffffff";
    rows[ROWS - 2] = "ffffffffff";
    GameState state;
    state.field = field_from(rows);
    remove_full_rows(state);
    const std::vector<std::string> all = rows_of(state.field, ROWS);
    const std::vector<std::string> top(all.begin(), all.begin() + 4);
    EXPECT_EQ(top,
              (std::vector<std::string>{"..........", "..........", "t.......t.", ".u......u."}));
    EXPECT_EQ(rows_of(state.field, 1), (std::vector<std::string>{"a........."}));
    EXPECT_EQ(state.rows_cleared, 2);
}

TEST(FullRowsTest, SpeedKeepsRisingAcrossPasses) {
    GameState state;
    for (int pass = 1; pass <= 3; ++pass) {
        state.field = field_from({"aaaaaaaaaa"});
        remove_full_rows(state);
    }
    EXPECT_EQ(state.fall_speed, 60 + 9);
    EXPECT_EQ(state.score, 300);
    EXPECT_EQ(state.field, Field{});
}

}  // namespace
}  // namespace zobrik
