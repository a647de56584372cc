#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "render/end_mosaic.h"
#include "render/scene.h"
#include "screen_fixture.h"

namespace zobrik {
namespace {

using testing::is_filled;
using testing::pixel;

class EndMosaicTest : public testing::ScreenTest {};

TEST_F(EndMosaicTest, CoversThePlayfieldSquareBySquareOnePresentEach) {
    SDL_Surface* playfield = screen.playfield.get();
    // A frame of an empty field on screen, as the game has when a game ends.
    composite_backgrounds(screen);
    GameState empty;
    empty.figure = {{{-9, -9}, {-9, -9}, {-9, -9}, {-9, -9}}};
    draw_scene(screen, empty);
    composite_backgrounds(screen);
    take_changes(screen);
    Rng rng(17);
    std::size_t presents = 0;
    std::set<std::tuple<int, int, int>> colours;
    draw_end_mosaic(screen, rng, [&] {
        ASSERT_LT(presents, screen.grid.size());
        const SDL_Rect square = screen.grid[presents];
        const Colour colour = pixel(playfield, square.x, square.y);
        EXPECT_TRUE(is_filled(playfield, square, colour)) << "square " << presents << " whole";
        const SDL_Rect on_window{square.x + PLAYFIELD_POS.x, square.y + PLAYFIELD_POS.y, TILE,
                                 TILE};
        EXPECT_TRUE(is_filled(screen.window_surface, on_window, colour))
            << "square " << presents << " shown";
        const std::vector<SDL_Rect> changed = take_changes(screen);
        ASSERT_EQ(changed.size(), 1U) << "square " << presents << ": only it is presented";
        EXPECT_TRUE(SDL_RectEquals(&changed[0], &on_window));
        for (const int channel : {colour.r, colour.g, colour.b}) {
            EXPECT_GE(channel, 30);
        }
        if (presents + 1 < screen.grid.size()) {
            const SDL_Rect next = screen.grid[presents + 1];
            EXPECT_EQ(pixel(playfield, next.x + 12, next.y + 12),
                      pixel(screen.playfield_background.get(), next.x + 12, next.y + 12))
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
