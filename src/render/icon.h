#pragma once

#include <string>
#include <vector>

#include "render/sdl_handles.h"

namespace zobrik {

// One square of the icon's picture, in its colour (opaque).
struct IconSquare {
    SDL_Rect area;
    SDL_Color colour;
};

// The game's icon, `size` pixels square: a figure about to drop into the gap of a settled row, on
// a dark tile, as the squares that paint it in order over a transparent square. The pixel icon
// and the scalable one are both drawn from these, so they are one picture.
std::vector<IconSquare> icon_squares(int size);

// The icon for desktops that cut an icon to a shape of their own (a circle, a rounded square): the
// tile fills the whole square, and the picture keeps within its middle circle of four fifths of
// its width, which every such shape leaves whole.
std::vector<IconSquare> maskable_icon_squares(int size);

// Icon squares as pixels, `size` square, over a transparent square.
SurfacePtr painted_icon(int size, const std::vector<IconSquare>& squares);

// The icon as pixels. The window takes it at start-up, and the asset tool writes it out at the
// sizes a desktop asks for, so there is no file to read for it.
SurfacePtr make_icon(int size);

// The icon as an SVG document whose user units are the pixels of the icon `size` pixels square:
// drawn at that size it is that icon pixel for pixel, and any other size is its crisp scaling.
std::string icon_svg(int size);

}  // namespace zobrik
