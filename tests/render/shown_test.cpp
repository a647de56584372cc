#include <gtest/gtest.h>

#include "render/shown.h"

namespace zobrik {
namespace {

constexpr Colour RED{255, 0, 0};

Field with_cell_at(int x, int y, Colour colour) {
    Field field{};
    field[y][x] = colour;
    return field;
}

TEST(FieldsAlikeTest, FieldsOfTheSameCellsAreAlike) {
    EXPECT_TRUE(are_alike(Field{}, Field{}));
    EXPECT_TRUE(are_alike(with_cell_at(9, 19, RED), with_cell_at(9, 19, RED)));
}

// The comparison looks at every byte of the field: a field differing from another in any one cell,
// in its colour or in whether a cell is settled there at all, is another field.
TEST(FieldsAlikeTest, FieldsDifferingInAnyOneCellDiffer) {
    for (int y = 0; y < ROWS; ++y) {
        for (int x = 0; x < COLUMNS; ++x) {
            EXPECT_FALSE(are_alike(Field{}, with_cell_at(x, y, RED))) << x << ", " << y;
            EXPECT_FALSE(are_alike(with_cell_at(x, y, RED), with_cell_at(x, y, {255, 0, 1})))
                << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace zobrik
