#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace zobrik
