#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/end_mosaic.h"
#include "render/scene.h"
#include "screen_fixture.h"

namespace zobrik {
namespace {

using testing::is_filled;
using testing::pixel;

class EndMosaicTest : public testing::ScreenTest {};

TEST_F(EndMosaicTest, CoversTheSquaresOneByOneEachPutOnTheWindowAloneDownTheColumnsFirst) {
    SDL_Surface* playfield = screen.playfield.get();
    // A frame of an empty field on screen, as the game has when a game ends.
    composite_backgrounds(screen);
    GameState empty;
    empty.figure = {{{-9, -9}, {-9, -9}, {-9, -9}, {-9, -9}}};
    draw_scene(screen, empty);
    composite_backgrounds(screen);
    take_changes(screen);
    ASSERT_EQ(screen.grid.size(), 200U);
    for (std::size_t index = 0; index < screen.grid.size(); ++index) {
        const auto shade = static_cast<std::uint8_t>(30 + index);
        const Colour colour{shade, static_cast<std::uint8_t>(255 - index), 100};
        cover_square(screen, index, colour);
        const SDL_Rect square = screen.grid[index];
        EXPECT_TRUE(is_filled(playfield, square, colour)) << "square " << index << " whole";
        const SDL_Rect on_window{square.x + PLAYFIELD_POS.x, square.y + PLAYFIELD_POS.y, TILE,
                                 TILE};
        EXPECT_TRUE(is_filled(screen.picture, on_window, colour)) << "square " << index << " shown";
        const std::vector<SDL_Rect> changed = take_changes(screen);
        ASSERT_EQ(changed.size(), 1U) << "square " << index << ": only it is presented";
        EXPECT_TRUE(SDL_RectEquals(&changed[0], &on_window));
        if (index + 1 < screen.grid.size()) {
            const SDL_Rect next = screen.grid[index + 1];
            EXPECT_EQ(pixel(playfield, next.x + 12, next.y + 12),
                      pixel(screen.empty_playfield.get(), next.x + 12, next.y + 12))
                << "square " << index + 1 << " not yet";
        }
    }
    EXPECT_EQ(screen.grid[1].y, TILE) << "down the first column first";
}

}  // namespace
}  // namespace zobrik
