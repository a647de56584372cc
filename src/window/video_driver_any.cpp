#include "window/video_driver.h"

namespace zobrik {

// SDL's own choices: on Windows its window surface is a plain bitmap already.
void prepare_video_drivers() {}

Uint32 prepare_window_for_driver() {
    return 0;
}

}  // namespace zobrik
