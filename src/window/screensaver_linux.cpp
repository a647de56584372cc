#include <X11/extensions/scrnsaver.h>

#include "window/screensaver.h"
#include "window/system_window_linux.h"

namespace zobrik {

// SDL holds the screensaver through the session bus's screensaver service where there is one, and
// otherwise, on X11, through the X server's own screensaver. It lets go through the session bus
// alone: the X server's hold would stay for as long as the game runs, so it is let go of here,
// through the library SDL loaded for it. The server counts each program's holds, and letting go of
// one not held does nothing.
void hold_screensaver(SDL_Window* window, bool held) {
    if (held) {
        SDL_DisableScreenSaver();
        return;
    }
    SDL_EnableScreenSaver();
    const std::optional<SDL_SysWMinfo> x11 = system_window(window, SDL_SYSWM_X11);
    const auto suspend =
        x_library_function<decltype(XScreenSaverSuspend)>("XScreenSaverSuspend", "libXss.so.1");
    if (x11 && suspend != nullptr) {
        suspend(x11->info.x11.display, False);
    }
}

}  // namespace zobrik
