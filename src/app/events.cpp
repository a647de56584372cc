#include "app/events.h"

#include <SDL.h>

namespace zobrik {
namespace {

void take_key(const SDL_KeyboardEvent& key, Requests& requests) {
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

Outcome take_events(Requests& requests) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            return Outcome::close;
        }
        if (event.type == SDL_KEYDOWN) {
            take_key(event.key, requests);
        }
        if (event.type == SDL_WINDOWEVENT) {
            requests.resized |= event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
            requests.exposed |= event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                event.window.event == SDL_WINDOWEVENT_RESTORED;
        }
    }
    return Outcome::play_on;
}

}  // namespace zobrik
