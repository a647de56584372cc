#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "render/screen.h"
#include "support/offscreen_screen.h"

namespace zobrik {
namespace {

using testing::read_game_file;

// A picture of this size, filled, as the bytes of a BMP file.
std::vector<char> picture_file(int width, int height) {
    const SurfacePtr picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    SDL_FillRect(picture.get(), nullptr, 0x336699);
    std::vector<char> file(static_cast<std::size_t>(width * height * 4 + 1024));
    SDL_RWops* out = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    SDL_SaveBMP_RW(picture.get(), out, 0);
    file.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    return file;
}

AssetBytes game_assets() {
    return {read_game_file("img/bg.png"), read_game_file("img/bg2.png"),
            read_game_file("font/font.ttf")};
}

TEST(LoadAssetsTest, TheGameFoldersFilesMakeTheScreen) {
    testing::OffscreenScreen offscreen;
    EXPECT_EQ(load_assets(offscreen.screen, game_assets()), std::nullopt);
    EXPECT_NE(offscreen.screen.title, nullptr);
}

TEST(LoadAssetsTest, TheFirstFileThatIsNotWhatItShouldBeIsNamedWithWhatIsWrong) {
    struct Case {
        const char* name;
        AssetBytes assets;
        Asset asset;
        std::string reason;  // the start of what is wrong
    };
    const std::vector<char> not_a_file{'n', 'o', 'n', 'e'};
    std::vector<Case> cases{
        {"a window background smaller than the window", game_assets(), Asset::window_background,
         "it is 100 x 540, smaller than the 430 x 540 it must cover"},
        {"a playfield background that is no image", game_assets(), Asset::playfield_background, ""},
        {"a font that is no font", game_assets(), Asset::font, ""},
        {"both images wrong: the first", game_assets(), Asset::window_background, ""},
    };
    cases[0].assets.window_background = picture_file(100, 540);
    cases[1].assets.playfield_background = not_a_file;
    cases[2].assets.font = not_a_file;
    cases[3].assets.window_background = not_a_file;
    cases[3].assets.playfield_background = not_a_file;
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::OffscreenScreen offscreen;
        const std::optional<BadAsset> bad = load_assets(offscreen.screen, std::move(c.assets));
        ASSERT_NE(bad, std::nullopt);
        EXPECT_EQ(bad->asset, c.asset);
        EXPECT_FALSE(bad->reason.empty()) << "says what is wrong";
        EXPECT_EQ(bad->reason.substr(0, c.reason.size()), c.reason);
    }
}

}  // namespace
}  // namespace zobrik
