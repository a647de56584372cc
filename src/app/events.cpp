#include "app/events.h"

#include <SDL.h>

namespace zobrik {
namespace {

void take_key(const SDL_KeyboardEvent& key, PlayerRequests& requests) {
    if (key.repeat != 0) {
        return;
    }
    switch (key.keysym.sym) {
        case SDLK_LEFT:
            requests.dx = -1;
            break;
        case SDLK_RIGHT:
            requests.dx = 1;
            break;
        case SDLK_DOWN:
            requests.fast_drop = true;
            break;
        case SDLK_UP:
            requests.turn = true;
            break;
        default:
            break;
    }
}

}  // namespace

void take_events(Gamepads& pads, PlayerRequests& player, WindowEvents& window) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            window.close_requested = true;
            return;
        }
        if (event.type == SDL_KEYDOWN) {
            take_key(event.key, player);
        }
        pads.take(event, player);
        if (event.type == SDL_WINDOWEVENT) {
            window.resized |= event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
            window.exposed |= event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                              event.window.event == SDL_WINDOWEVENT_RESTORED;
            window.display_changed |= event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED;
        }
    }
}

}  // namespace zobrik
