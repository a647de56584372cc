// The least a program showing this game's window can do, to measure the game against. The same
// start-up and the same first picture, then in every frame only what the game must do whatever it
// draws: take the events, read the record, and present what changed, nothing when nothing did.
// A key press presents the area of a figure's step (so that busy play presents as often as the
// game does), without drawing anything new. Closing the window ends it with status 0.

#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    zobrik::App app = zobrik::start_up();
    zobrik::run_frame(app);
    for (;;) {
        bool pressed = false;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                return 0;
            }
            pressed |= event.type == SDL_KEYDOWN && event.key.repeat == 0;
        }
        std::string log;
        app.record.read_for_frame(log);
        if (!log.empty()) {
            std::fputs(log.c_str(), stderr);
        }
        if (pressed) {
            const SDL_Rect step{zobrik::PLAYFIELD_POS.x + 3 * zobrik::TILE, zobrik::PLAYFIELD_POS.y,
                                5 * zobrik::TILE, 2 * zobrik::TILE};
            SDL_UpdateWindowSurfaceRects(app.window.handle.get(), &step, 1);
        }
        zobrik::wait_frame(app.limiter, zobrik::FPS);
    }
}
