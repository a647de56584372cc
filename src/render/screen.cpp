#include "render/screen.h"

#include <SDL_image.h>

#include <utility>

#include "render/colours.h"
#include "render/pixels.h"

namespace zobrik {
namespace {

constexpr int TITLE_SIZE = 35;
constexpr int TEXT_SIZE = 25;

// Converted once to the picture's format, so that every frame's composite is a plain copy; any
// transparency in the file is dropped. An image smaller than the area it clears would leave the
// previous frame showing at its edges. Null, with SDL's error saying why, for a file that is no
// image, or too small an image.
SurfacePtr load_image(const std::vector<char>& file, const SDL_Surface* picture, SDL_Point least) {
    const SurfacePtr loaded(
        IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
    if (!loaded) {
        return nullptr;
    }
    if (loaded->w < least.x || loaded->h < least.y) {
        SDL_SetError("it is %d x %d, smaller than the %d x %d it must cover", loaded->w, loaded->h,
                     least.x, least.y);
        return nullptr;
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), picture->format->format, 0));
    if (converted) {
        SDL_SetSurfaceBlendMode(converted.get(), SDL_BLENDMODE_NONE);
    }
    return converted;
}

// A 1-pixel outline along the inside of every square.
void draw_grid(SDL_Surface* target, const Grid& grid) {
    const Uint32 colour = map_colour(target, GRID_COLOUR);
    for (const SDL_Rect& square : grid) {
        fill_rect(target, {square.x, square.y, square.w, 1}, colour);
        fill_rect(target, {square.x, square.y + square.h - 1, square.w, 1}, colour);
        fill_rect(target, {square.x, square.y + 1, 1, square.h - 2}, colour);
        fill_rect(target, {square.x + square.w - 1, square.y + 1, 1, square.h - 2}, colour);
    }
}

FontPtr open_font(const std::vector<char>& file, int size) {
    return FontPtr(
        TTF_OpenFontRW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, size));
}

// What SDL says is wrong with the asset it has just failed to make.
BadAsset bad(Asset asset) {
    return {asset, SDL_GetError()};
}

}  // namespace

SurfacePtr make_playfield(SDL_Surface* picture) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, PLAYFIELD_SIZE.x, PLAYFIELD_SIZE.y, 32,
                                                     picture->format->format));
}

std::optional<BadAsset> load_assets(Screen& screen, AssetBytes assets) {
    screen.window_background = load_image(assets.window_background, screen.picture, WINDOW_SIZE);
    if (!screen.window_background) {
        return bad(Asset::window_background);
    }
    screen.empty_playfield =
        load_image(assets.playfield_background, screen.picture, PLAYFIELD_SIZE);
    if (!screen.empty_playfield) {
        return bad(Asset::playfield_background);
    }
    draw_grid(screen.empty_playfield.get(), screen.grid);
    screen.font_file = std::move(assets.font);
    screen.title_font = open_font(screen.font_file, TITLE_SIZE);
    if (!screen.title_font) {
        return bad(Asset::font);
    }
    screen.text_font = open_font(screen.font_file, TEXT_SIZE);
    if (!screen.text_font) {
        return bad(Asset::font);
    }
    screen.title = render_text(screen.title_font.get(), "ZOBRIK", TITLE_COLOUR);
    screen.score_caption = render_text(screen.text_font.get(), "score:", SCORE_CAPTION_COLOUR);
    screen.record_caption = render_text(screen.text_font.get(), "record:", RECORD_CAPTION_COLOUR);
    if (!screen.title || !screen.score_caption || !screen.record_caption) {
        return bad(Asset::font);
    }
    return std::nullopt;
}

}  // namespace zobrik
