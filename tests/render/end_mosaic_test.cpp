#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "render/end_mosaic.h"
#include "screen_fixture.h"

namespace zobrik {
namespace {

using testing::is_filled;
using testing::pixel;

class EndMosaicTest : public testing::ScreenTest {};

TEST_F(EndMosaicTest, CoversThePlayfieldSquareBySquareOnePresentEach) {
    SDL_Surface* playfield = screen.playfield.get();
    SDL_FillRect(playfield, nullptr, SDL_MapRGB(playfield->format, 0, 0, 0));
    Rng rng(17);
    std::size_t presents = 0;
    std::set<std::tuple<int, int, int>> colours;
    draw_end_mosaic(screen.window_surface, playfield, screen.grid, rng, [&] {
        ASSERT_LT(presents, screen.grid.size());
        const SDL_Rect square = screen.grid[presents];
        const Colour colour = pixel(playfield, square.x, square.y);
        EXPECT_TRUE(is_filled(playfield, square, colour)) << "square " << presents << " whole";
        const SDL_Rect on_window{square.x + PLAYFIELD_POS.x, square.y + PLAYFIELD_POS.y, TILE,
                                 TILE};
        EXPECT_TRUE(is_filled(screen.window_surface, on_window, colour))
            << "square " << presents << " shown";
        for (const int channel : {colour.r, colour.g, colour.b}) {
            EXPECT_GE(channel, 30);
        }
        if (presents + 1 < screen.grid.size()) {
            const SDL_Rect next = screen.grid[presents + 1];
            EXPECT_TRUE(is_filled(playfield, next, Colour{0, 0, 0}))
                << "square " << presents + 1 << " not yet";
        }
        colours.emplace(colour.r, colour.g, colour.b);
        ++presents;
    });
    EXPECT_EQ(presents, 200U);
    EXPECT_GT(colours.size(), 190U) << "every square gets its own colour";
    EXPECT_EQ(screen.grid[1].y, TILE) << "down the first column first";
}

}  // namespace
}  // namespace zobrik
