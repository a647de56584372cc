#include "window/video_driver.h"

namespace zobrik {

void prepare_video_drivers() {}

Uint32 prepare_window_for_driver() {
    // The plain path of the window surface puts the pixels on a 2D canvas as they are, without
    // WebGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return 0;
}

}  // namespace zobrik
