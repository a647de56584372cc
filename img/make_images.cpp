// Paints the game's pictures and writes them as PNG files:
//   zobrik_images backgrounds DIR  ->  DIR/bg.png (430 x 540) and DIR/bg2.png (250 x 500)
//   zobrik_images icons DIR SIZE... ->  DIR/SIZExSIZE.png for each size, the desktop icon
//   zobrik_images maskable DIR SIZE... ->  DIR/maskable-SIZExSIZE.png, the icon for shapes a
//                                          desktop cuts it to
//   zobrik_images ico FILE SIZE...  ->  FILE, a Windows icon holding the desktop icon at each size
//   zobrik_images svg FILE SIZE     ->  FILE, the desktop icon as SVG, in the pixels of that size
// The pictures are made from a fixed seed, so running the tool again gives the same files.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "render/geometry.h"
#include "render/icon.h"

namespace {

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A picture being painted, in floating point until it is written.
struct Canvas {
    int w, h;
    std::vector<Rgb> pixels;

    Canvas(int width, int height) : w(width), h(height), pixels(std::size_t(width) * height) {}

    Rgb& at(int x, int y) { return pixels[std::size_t(y) * w + x]; }

    void blend(int x, int y, Rgb colour, double alpha) {
        if (x >= 0 && x < w && y >= 0 && y < h && alpha > 0) {
            at(x, y) = mix(at(x, y), colour, std::min(alpha, 1.0));
        }
    }

    void vertical_gradient(Rgb top, Rgb bottom) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                at(x, y) = mix(top, bottom, double(y) / (h - 1));
            }
        }
    }

    // A filled rectangle with rounded corners and a soft edge.
    void rounded_box(int x0, int y0, int x1, int y1, int radius, Rgb colour, double alpha) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double dx =
                    std::max({double(x0 + radius - x), 0.0, double(x - (x1 - radius))});
                const double dy =
                    std::max({double(y0 + radius - y), 0.0, double(y - (y1 - radius))});
                const double edge = radius - std::hypot(dx, dy);
                blend(x, y, colour, alpha * std::clamp(edge + 0.5, 0.0, 1.0));
            }
        }
    }

    // A ring of light around a rectangle, fading outwards.
    void glow(int x0, int y0, int x1, int y1, int reach, Rgb colour, double strength) {
        for (int y = y0 - reach; y <= y1 + reach; ++y) {
            for (int x = x0 - reach; x <= x1 + reach; ++x) {
                const double dx = std::max({double(x0 - x), 0.0, double(x - x1)});
                const double dy = std::max({double(y0 - y), 0.0, double(y - y1)});
                const double d = std::hypot(dx, dy);
                if (d > 0 && d <= reach) {
                    blend(x, y, colour, strength * std::pow(1.0 - d / reach, 2.0));
                }
            }
        }
    }

    // The outline of a cell-sized square, as if a figure had left a faint trace.
    void ghost_square(int x0, int y0, int size, Rgb colour, double alpha) {
        for (int i = 0; i < size; ++i) {
            blend(x0 + i, y0, colour, alpha);
            blend(x0 + i, y0 + size - 1, colour, alpha);
            blend(x0, y0 + i, colour, alpha);
            blend(x0 + size - 1, y0 + i, colour, alpha);
        }
        rounded_box(x0 + 2, y0 + 2, x0 + size - 3, y0 + size - 3, 2, colour, alpha * 0.35);
    }

    bool save(const std::string& path) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        if (surface == nullptr) {
            return false;
        }
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < w; ++x) {
                const Rgb p = pixels[std::size_t(y) * w + x];
                row[x * 3 + 0] = Uint8(std::clamp(std::lround(p.r), 0L, 255L));
                row[x * 3 + 1] = Uint8(std::clamp(std::lround(p.g), 0L, 255L));
                row[x * 3 + 2] = Uint8(std::clamp(std::lround(p.b), 0L, 255L));
            }
        }
        const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        return saved;
    }
};

// The window: a deep night gradient, a lit frame around the playfield, faint squares drifting
// down the side panel and dark plates behind the preview, the record and the score.
Canvas window_background() {
    using namespace zobrik;
    Canvas c(WINDOW_SIZE.x, WINDOW_SIZE.y);
    c.vertical_gradient({24, 18, 52}, {8, 28, 44});
    std::mt19937 rng(20261224);
    const int field_right = PLAYFIELD_POS.x + PLAYFIELD_SIZE.x - 1;
    const int field_bottom = PLAYFIELD_POS.y + PLAYFIELD_SIZE.y - 1;
    std::uniform_int_distribution<int> column(field_right + 3, WINDOW_SIZE.x - 15);
    std::uniform_int_distribution<int> row(-10, WINDOW_SIZE.y - 10);
    const Rgb traces[] = {{255, 140, 0}, {80, 200, 255}, {170, 90, 255}, {90, 255, 140}};
    for (int i = 0; i < 26; ++i) {
        c.ghost_square(column(rng), row(rng), TILE - 2, traces[i % 4], 0.10);
    }
    c.glow(PLAYFIELD_POS.x, PLAYFIELD_POS.y, field_right, field_bottom, 10, {110, 90, 230}, 0.55);
    c.rounded_box(PLAYFIELD_POS.x - 6, PLAYFIELD_POS.y - 6, field_right + 6, field_bottom + 6, 6,
                  {70, 60, 140}, 0.9);
    c.rounded_box(PLAYFIELD_POS.x - 3, PLAYFIELD_POS.y - 3, field_right + 3, field_bottom + 3, 4,
                  {6, 6, 14}, 1.0);
    // The preview shows the starting cells, columns 3 to 6 and rows 0 to 2.
    const int preview_left = PREVIEW_OFFSET.x + 3 * TILE;
    const int preview_right = PREVIEW_OFFSET.x + 7 * TILE;
    const int preview_bottom = PREVIEW_OFFSET.y + 3 * TILE;
    const Rgb plate{6, 6, 16};
    c.rounded_box(preview_left - 11, PREVIEW_OFFSET.y - 12, preview_right + 15, preview_bottom + 11,
                  10, plate, 0.72);
    for (const auto& [caption, value] :
         {std::pair{RECORD_CAPTION_POS, RECORD_POS}, std::pair{SCORE_CAPTION_POS, SCORE_POS}}) {
        c.rounded_box(caption.x - 10, caption.y - 8, WINDOW_SIZE.x - 10, value.y + 42, 10, plate,
                      0.72);
    }
    c.glow(preview_left - 11, PREVIEW_OFFSET.y - 12, preview_right + 15, preview_bottom + 11, 4,
           {110, 90, 230}, 0.25);
    return c;
}

// The playfield: nearly black, a touch lighter at the bottom, so the grid and the bright
// figures read well over it.
Canvas playfield_background() {
    Canvas c(zobrik::PLAYFIELD_SIZE.x, zobrik::PLAYFIELD_SIZE.y);
    c.vertical_gradient({7, 8, 18}, {13, 15, 30});
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const double dx = (x - c.w / 2.0) / c.w;
            const double vignette = 1.0 - 0.5 * dx * dx;
            Rgb& p = c.at(x, y);
            p = {p.r * vignette, p.g * vignette, p.b * vignette};
        }
    }
    return c;
}

bool save_icons(const std::string& dir, const std::vector<std::string>& sizes, bool maskable) {
    for (const std::string& size : sizes) {
        const int side = std::stoi(size);
        const zobrik::SurfacePtr icon =
            maskable ? zobrik::painted_icon(side, zobrik::maskable_icon_squares(side))
                     : zobrik::make_icon(side);
        const std::string name = (maskable ? "maskable-" : "") + size + "x" + size + ".png";
        if (!icon || IMG_SavePNG(icon.get(), (dir + "/" + name).c_str()) != 0) {
            return false;
        }
    }
    return true;
}

void put_le(std::vector<Uint8>& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<Uint8>(value >> (8 * i)));
    }
}

// A Windows icon file whose images are PNG files, as Windows reads them since Vista: a header, an
// entry per size (256 written as 0) and the images.
bool save_ico(const std::string& file, const std::vector<std::string>& sizes) {
    std::vector<std::vector<Uint8>> images;
    for (const std::string& size : sizes) {
        const zobrik::SurfacePtr icon = zobrik::make_icon(std::stoi(size));
        std::vector<Uint8> png(1 << 20);  // far more than an icon takes
        SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
        if (!icon || memory == nullptr || IMG_SavePNG_RW(icon.get(), memory, 0) != 0) {
            SDL_RWclose(memory);
            return false;
        }
        png.resize(static_cast<std::size_t>(SDL_RWtell(memory)));
        SDL_RWclose(memory);
        images.push_back(std::move(png));
    }
    std::vector<Uint8> out;
    put_le(out, 0, 2);
    put_le(out, 1, 2);  // an icon
    put_le(out, static_cast<unsigned>(images.size()), 2);
    std::size_t offset = 6 + 16 * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        const unsigned size = static_cast<unsigned>(std::stoi(sizes[i]));
        put_le(out, size % 256, 1);
        put_le(out, size % 256, 1);
        put_le(out, 0, 2);  // no palette
        put_le(out, 1, 2);  // planes
        put_le(out, 32, 2);
        put_le(out, static_cast<unsigned>(images[i].size()), 4);
        put_le(out, static_cast<unsigned>(offset), 4);
        offset += images[i].size();
    }
    for (const std::vector<Uint8>& image : images) {
        out.insert(out.end(), image.begin(), image.end());
    }
    SDL_RWops* written = SDL_RWFromFile(file.c_str(), "wb");
    const bool saved =
        written != nullptr && SDL_RWwrite(written, out.data(), 1, out.size()) == out.size();
    return (written == nullptr || SDL_RWclose(written) == 0) && saved;
}

bool save_svg(const std::string& file, const std::string& size) {
    std::ofstream out(file, std::ios::binary);
    out << zobrik::icon_svg(std::stoi(size));
    out.close();
    return bool(out);
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool usable =
        (args.size() == 2 && args[0] == "backgrounds") ||
        (args.size() > 2 && (args[0] == "icons" || args[0] == "maskable" || args[0] == "ico")) ||
        (args.size() == 3 && args[0] == "svg");
    if (!usable) {
        std::fprintf(
            stderr,
            "usage: zobrik_images backgrounds DIR | icons DIR SIZE... | maskable DIR SIZE... "
            "| ico FILE SIZE... | svg FILE SIZE\n");
        return 2;
    }
    const std::string& what = args[0];
    const std::string& place = args[1];
    const std::vector<std::string> sizes(args.begin() + 2, args.end());
    bool saved = false;
    if (what == "icons" || what == "maskable") {
        saved = save_icons(place, sizes, what == "maskable");
    } else if (what == "ico") {
        saved = save_ico(place, sizes);
    } else if (what == "svg") {
        saved = save_svg(place, sizes[0]);
    } else {
        saved = window_background().save(place + "/bg.png") &&
                playfield_background().save(place + "/bg2.png");
    }
    if (!saved) {
        std::fprintf(stderr, "zobrik_images: cannot write the %s: %s\n", what.c_str(),
                     IMG_GetError());
        return 1;
    }
    return 0;
}
