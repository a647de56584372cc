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
    blit_at(screen.bg.get(), screen.sc, {0, 0});
    blit_at(screen.game_sc.get(), screen.sc, PLAYFIELD_POS);
    blit_at(screen.game_bg.get(), screen.game_sc.get(), {0, 0});
}

void draw_grid(SDL_Surface* game_sc, const Grid& grid) {
    const Uint32 colour = map_colour(game_sc, GRID_COLOUR);
    for (const SDL_Rect& square : grid) {
        draw_outline(game_sc, square, colour);
    }
}

void draw_figure(SDL_Surface* target, const Figure& figure, Colour colour, SDL_Point origin) {
    const Uint32 mapped = map_colour(target, colour);
    for (const Cell cell : figure) {
        fill_rect(target, figure_rect(cell, origin), mapped);
    }
}

void draw_field(SDL_Surface* game_sc, const Field& field) {
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (const auto& cell = field[y][x]) {
                fill_rect(game_sc, figure_rect({x, y}, PLAYFIELD_ORIGIN),
                          map_colour(game_sc, *cell));
            }
        }
    }
}

void draw_scene(Screen& screen, const GameState& state) {
    SDL_Surface* game_sc = screen.game_sc.get();
    draw_grid(game_sc, screen.grid);
    draw_figure(game_sc, state.figure, state.color, PLAYFIELD_ORIGIN);
    draw_field(game_sc, state.field);
    draw_figure(screen.sc, state.next_figure, state.next_color, PREVIEW_OFFSET);
    draw_text(screen.sc, screen.title.get(), TITLE_POS);
    draw_text(screen.sc, screen.title_score.get(), SCORE_CAPTION_POS);
    update_text(screen.score_text, screen.font.get(), WHITE, std::to_string(state.score));
    draw_text(screen.sc, screen.score_text.image.get(), SCORE_POS);
}

}  // namespace zobrik
