#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "render/geometry.h"
#include "render/scaled.h"
#include "render/sdl_handles.h"

namespace zobrik {
namespace {

Uint32 pixel(const SDL_Surface* surface, int x, int y) {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
}

SurfacePtr random_picture() {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, WINDOW_SIZE.x, WINDOW_SIZE.y, 32,
                                                      SDL_PIXELFORMAT_RGB888));
    std::mt19937 random(7);
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] =
                random() & 0xFFFFFFu;
        }
    }
    return picture;
}

class ScaledTest : public ::testing::TestWithParam<int> {};

// Every pixel of the copied area becomes a uniform block of its own colour at its place, and
// nothing around the place is touched.
TEST_P(ScaledTest, EachPixelOfTheAreaBecomesABlockOfItsColourInItsPlace) {
    const int scale = GetParam();
    const SurfacePtr picture = random_picture();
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

// A picture shrunk into a small window, copied area by area as frames present their changes: each
// pixel of the place shows the picture's pixel nearest to its centre, whatever areas it came in,
// and each copy gives exactly the pixels it wrote.
TEST(ShrunkTest, EachPixelOfThePlaceShowsThePicturesPixelNearestItsCentre) {
    const SurfacePtr picture = random_picture();
    for (const SDL_Rect place : {SDL_Rect{0, 11, 200, 177}, SDL_Rect{5, 0, 300, 377},
                                 SDL_Rect{1, 2, 429, 539}, SDL_Rect{0, 0, 7, 3}}) {
        SCOPED_TRACE(std::to_string(place.w) + " x " + std::to_string(place.h));
        const SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(
            0, place.x + place.w + 3, place.y + place.h + 2, 32, SDL_PIXELFORMAT_RGB888));
        constexpr Uint32 UNTOUCHED = 0xFF00FF;
        SDL_FillRect(window.get(), nullptr, UNTOUCHED);
        std::vector<int> written(static_cast<std::size_t>(window->w * window->h), 0);
        // The playfield's squares and the panel's texts, as frames change them, then the rest.
        for (const SDL_Rect area :
             {SDL_Rect{20, 20, 25, 25}, SDL_Rect{45, 20, 25, 25}, SDL_Rect{280, 20, 150, 50},
              SDL_Rect{0, 0, 430, 20}, SDL_Rect{0, 20, 20, 520}, SDL_Rect{70, 20, 210, 25},
              SDL_Rect{20, 45, 260, 495}, SDL_Rect{280, 70, 150, 470}}) {
            const SDL_Rect copied = copy_shrunk(picture.get(), area, window.get(), place);
            for (int y = copied.y; y < copied.y + copied.h; ++y) {
                for (int x = copied.x; x < copied.x + copied.w; ++x) {
                    ++written[static_cast<std::size_t>(y * window->w + x)];
                }
            }
        }
        for (int y = 0; y < window->h; ++y) {
            for (int x = 0; x < window->w; ++x) {
                const bool inside =
                    x >= place.x && x < place.x + place.w && y >= place.y && y < place.y + place.h;
                const int near_x = ((x - place.x) * 2 + 1) * WINDOW_SIZE.x / (2 * place.w);
                const int near_y = ((y - place.y) * 2 + 1) * WINDOW_SIZE.y / (2 * place.h);
                ASSERT_EQ(pixel(window.get(), x, y),
                          inside ? pixel(picture.get(), near_x, near_y) : UNTOUCHED)
                    << "at " << x << ", " << y;
                ASSERT_EQ(written[static_cast<std::size_t>(y * window->w + x)], inside ? 1 : 0)
                    << "given once, at " << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace zobrik
