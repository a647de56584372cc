#include <SDL.h>
#include <gtest/gtest.h>

#include <random>

#include "render/geometry.h"
#include "render/scaled.h"
#include "render/sdl_handles.h"

namespace zobrik {
namespace {

Uint32 pixel(const SDL_Surface* surface, int x, int y) {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
}

class ScaledTest : public ::testing::TestWithParam<int> {};

// Every pixel of the copied area becomes a uniform block of its own colour at its place, and
// nothing around the place is touched.
TEST_P(ScaledTest, EachPixelOfTheAreaBecomesABlockOfItsColourInItsPlace) {
    const int scale = GetParam();
    const SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, WINDOW_SIZE.x, WINDOW_SIZE.y, 32,
                                                            SDL_PIXELFORMAT_RGB888));
    std::mt19937 random(7);
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] =
                random() & 0xFFFFFFu;
        }
    }
    const SDL_Point at{6, 3};
    const SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(
        0, WINDOW_SIZE.x * scale + 12, WINDOW_SIZE.y * scale + 6, 32, SDL_PIXELFORMAT_RGB888));
    constexpr Uint32 UNTOUCHED = 0xFF00FF;
    SDL_FillRect(window.get(), nullptr, UNTOUCHED);
    const SDL_Rect area{17, 40, 130, 500};

    copy_scaled(picture.get(), area, window.get(), at, scale);

    const SDL_Rect place = picture_area_on_window(area, at, scale);
    EXPECT_EQ(place.w, area.w * scale);
    for (int y = 0; y < window->h; ++y) {
        for (int x = 0; x < window->w; ++x) {
            const bool inside =
                x >= place.x && x < place.x + place.w && y >= place.y && y < place.y + place.h;
            const Uint32 expected =
                inside ? pixel(picture.get(), (x - at.x) / scale, (y - at.y) / scale) : UNTOUCHED;
            ASSERT_EQ(pixel(window.get(), x, y), expected) << "at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Scale" + std::to_string(info.param); });

}  // namespace
}  // namespace zobrik
