#include <SDL.h>

#include "app/process.h"

namespace zobrik {

void prepare_process() {
    // The keys are the game's while its canvas has the focus, which the page gives it; elsewhere
    // on the page they stay the page's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    // SDL would hand the page a turn after every present as well; the end of every frame gives
    // it one already (see wait_web.cpp).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
}

}  // namespace zobrik
