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

void take_window_event(const SDL_WindowEvent& event, WindowEvents& window) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window.resized = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            window.exposed = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            window.exposed = true;
            window.in_sight = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            window.in_sight = true;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            window.in_sight = false;
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            window.display_changed = true;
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
            take_window_event(event.window, window);
        }
    }
}

}  // namespace zobrik
