#include "render/end_mosaic.h"

#include "game/figures.h"
#include "render/colours.h"
#include "render/pixels.h"
#include "render/scene.h"

namespace zobrik {

void cover_square(Screen& screen, std::size_t index, Rng& rng) {
    SDL_Surface* playfield = screen.playfield.get();
    const SquareLook covered{SquareLook::Kind::covered, random_colour(rng)};
    fill_rect(playfield, screen.grid[index], map_colour(playfield, covered.colour));
    screen.shown.drawn.value()[index] = covered;
    show_playfield(screen);
}

void draw_end_mosaic(Screen& screen, Rng& rng, const std::function<void()>& show) {
    for (std::size_t i = 0; i < screen.grid.size(); ++i) {
        cover_square(screen, i, rng);
        show();
    }
}

}  // namespace zobrik
