#include "render/end_mosaic.h"

#include "game/figures.h"
#include "render/blit.h"
#include "render/colours.h"
#include "render/fill.h"

namespace zobrik {

void draw_end_mosaic(SDL_Surface* window_surface, SDL_Surface* playfield, const Grid& grid,
                     Rng& rng, const std::function<void()>& show) {
    for (const SDL_Rect& square : grid) {
        fill_rect(playfield, square, map_colour(playfield, random_colour(rng)));
        blit_at(playfield, window_surface, PLAYFIELD_POS);
        show();
    }
}

}  // namespace zobrik
