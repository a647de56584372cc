#pragma once

#include "render/sdl_handles.h"

namespace zobrik {

// The game's icon, `size` pixels square: a figure about to drop into the gap of a settled row,
// on a dark tile. The window takes it at start-up, and the asset tool writes it out at the sizes
// a desktop asks for, so there is one picture and no file to read for it.
SurfacePtr make_icon(int size);

}  // namespace zobrik
