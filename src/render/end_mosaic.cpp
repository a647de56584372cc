#include "render/end_mosaic.h"

#include "game/figures.h"
#include "render/blit.h"
#include "render/colours.h"
#include "render/fill.h"

namespace zobrik {

void draw_end_mosaic(SDL_Surface* sc, SDL_Surface* game_sc, const Grid& grid, Rng& rng,
                     const std::function<void()>& show) {
    for (const SDL_Rect& square : grid) {
        fill_rect(game_sc, square, map_colour(game_sc, get_color(rng)));
        blit_at(game_sc, sc, PLAYFIELD_POS);
        show();
    }
}

}  // namespace zobrik
