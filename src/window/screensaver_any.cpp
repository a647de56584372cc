#include "window/screensaver.h"

namespace zobrik {

void hold_screensaver(SDL_Window* /*window*/, bool held) {
    if (held) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

}  // namespace zobrik
