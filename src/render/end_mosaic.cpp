#include "render/end_mosaic.h"

#include "render/colours.h"
#include "render/pixels.h"
#include "render/scene.h"

namespace zobrik {

void cover_square(Screen& screen, std::size_t index, Colour colour) {
    SDL_Surface* playfield = screen.playfield.get();
    const SquareLook covered{SquareLook::Kind::covered, colour};
    fill_rect(playfield, screen.grid[index], map_colour(playfield, covered.colour));
    screen.shown.drawn.value()[index] = covered;
    screen.shown.drawn_from.reset();
    screen.shown.unshown.push_back(screen.grid[index]);
    show_playfield(screen);
}

}  // namespace zobrik
