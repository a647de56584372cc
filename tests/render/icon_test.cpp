#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "render/icon.h"
#include "render/sdl_handles.h"

namespace zobrik {
namespace {

// The icons are committed, painted by img/make_images.cpp; the build installs those files. Each
// must still be the picture the painter paints, pixel for pixel (compared as pixels, not bytes:
// another PNG library may pack the same pixels differently).
class CommittedIconTest : public ::testing::TestWithParam<int> {};

TEST_P(CommittedIconTest, IsThePaintedIconPixelForPixel) {
    const int size = GetParam();
    const std::string file = std::string(ZOBRIK_ICON_DIR) + "/" + std::to_string(size) + "x" +
                             std::to_string(size) + ".png";
    const SurfacePtr loaded(IMG_Load(file.c_str()));
    ASSERT_TRUE(loaded) << file << ": " << IMG_GetError();
    const SurfacePtr painted = make_icon(size);
    const SurfacePtr committed(SDL_ConvertSurfaceFormat(loaded.get(), painted->format->format, 0));
    ASSERT_EQ(committed->w, size);
    ASSERT_EQ(committed->h, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const auto at = [&](const SDL_Surface* s) {
                return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
            };
            ASSERT_EQ(at(committed.get()), at(painted.get())) << file << " at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySize, CommittedIconTest, ::testing::Values(ZOBRIK_ICON_SIZES));

TEST(CommittedIconTest, TheScalableIconIsThePaintedSquaresOfItsSize) {
    std::ifstream in(std::string(ZOBRIK_ICON_DIR) + "/icon.svg", std::ios::binary);
    std::stringstream committed;
    committed << in.rdbuf();
    EXPECT_EQ(committed.str(), icon_svg(ZOBRIK_SVG_ICON_SIZE));
}

// A desktop that cuts an icon to its own shape keeps at least the middle circle four fifths of the
// icon's width across: the picture is whole in it, and the tile is all the rest, no pixel clear.
TEST(MaskableIconTest, FillsItsSquareAndKeepsThePictureInTheMiddleCircle) {
    for (const int size : {48, 192, 512}) {
        const std::vector<IconSquare> squares = maskable_icon_squares(size);
        ASSERT_FALSE(squares.empty());
        const SDL_Rect tile = squares.front().area;
        EXPECT_TRUE(tile.x == 0 && tile.y == 0 && tile.w == size && tile.h == size) << size;
        const double radius = 0.4 * size;
        for (std::size_t i = 1; i < squares.size(); ++i) {
            const SDL_Rect& a = squares[i].area;
            for (const auto& [x, y] :
                 {std::pair{a.x, a.y}, std::pair{a.x + a.w, a.y}, std::pair{a.x, a.y + a.h},
                  std::pair{a.x + a.w, a.y + a.h}}) {
                EXPECT_LE(std::hypot(x - size / 2.0, y - size / 2.0), radius)
                    << size << ": square " << i << " reaches " << x << ", " << y;
            }
        }
        const SurfacePtr painted = painted_icon(size, squares);
        ASSERT_TRUE(painted);
        Uint8 alpha = 0;
        for (int at = 0; at < size; ++at) {  // along the diagonal, through the picture
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGBA(static_cast<const Uint32*>(painted->pixels)[at * painted->pitch / 4 + at],
                        painted->format, &r, &g, &b, &alpha);
            ASSERT_EQ(alpha, 255) << size << " at " << at;
        }
    }
}

}  // namespace
}  // namespace zobrik
