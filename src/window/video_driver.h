#pragma once

#include <SDL.h>

namespace zobrik {

// What this system's video drivers are told before SDL's video starts. A value the player set is
// kept.
void prepare_video_drivers();

// Once SDL's video has started: the hints that its window is made under on the driver SDL picked,
// set, and the flags it is made with there.
Uint32 prepare_window_for_driver();

}  // namespace zobrik
