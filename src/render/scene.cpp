#include "render/scene.h"

#include <string>

#include "render/blit.h"
#include "render/colours.h"
#include "render/fill.h"
#include "render/text.h"

namespace zobrik {
namespace {

constexpr SDL_Point PLAYFIELD_ORIGIN{0, 0};

// A 1-pixel outline along the inside of the square.
void draw_outline(SDL_Surface* target, const SDL_Rect& square, Uint32 colour) {
    fill_rect(target, {square.x, square.y, square.w, 1}, colour);
    fill_rect(target, {square.x, square.y + square.h - 1, square.w, 1}, colour);
    fill_rect(target, {square.x, square.y + 1, 1, square.h - 2}, colour);
    fill_rect(target, {square.x + square.w - 1, square.y + 1, 1, square.h - 2}, colour);
}

}  // namespace

void composite_backgrounds(Screen& screen) {
    blit_at(screen.window_background.get(), screen.window_surface, {0, 0});
    blit_at(screen.playfield.get(), screen.window_surface, PLAYFIELD_POS);
    blit_at(screen.playfield_background.get(), screen.playfield.get(), {0, 0});
}

void draw_grid(SDL_Surface* playfield, const Grid& grid) {
    const Uint32 colour = map_colour(playfield, GRID_COLOUR);
    for (const SDL_Rect& square : grid) {
        draw_outline(playfield, square, colour);
    }
}

void draw_figure(SDL_Surface* target, const Figure& figure, Colour colour, SDL_Point origin) {
    const Uint32 mapped = map_colour(target, colour);
    for (const Cell cell : figure) {
        fill_rect(target, cell_rect(cell, origin), mapped);
    }
}

void draw_field(SDL_Surface* playfield, const Field& field) {
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (const auto& cell = field[y][x]) {
                fill_rect(playfield, cell_rect({x, y}, PLAYFIELD_ORIGIN),
                          map_colour(playfield, *cell));
            }
        }
    }
}

void draw_scene(Screen& screen, const GameState& state) {
    SDL_Surface* playfield = screen.playfield.get();
    draw_grid(playfield, screen.grid);
    draw_figure(playfield, state.figure, state.colour, PLAYFIELD_ORIGIN);
    draw_field(playfield, state.field);
    draw_figure(screen.window_surface, state.next_figure, state.next_colour, PREVIEW_OFFSET);
    draw_text(screen.window_surface, screen.title.get(), TITLE_POS);
    draw_text(screen.window_surface, screen.score_caption.get(), SCORE_CAPTION_POS);
    update_text(screen.score, screen.text_font.get(), WHITE, std::to_string(state.score));
    draw_text(screen.window_surface, screen.score.image.get(), SCORE_POS);
}

}  // namespace zobrik
