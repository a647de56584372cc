#include "app/gamepads.h"

#include <cstdlib>

namespace zobrik {
namespace {

void take_button(Uint8 button, PlayerRequests& requests) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            requests.dx = -1;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            requests.dx = 1;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_B:
            requests.turn = true;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            requests.fast_drop = true;
            break;
        default:
            break;
    }
}

}  // namespace

int stick_direction(int before, int reading) {
    const int toward = reading > 0 ? 1 : (reading < 0 ? -1 : 0);
    const int reach = std::abs(reading);
    if (reach > STICK_PUSHED) {
        return toward;
    }
    return toward == before && reach >= STICK_LET_GO ? before : 0;
}

void Gamepads::take(const SDL_Event& event, PlayerRequests& requests) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // A controller that cannot be opened is one the player cannot play with: left out.
            if (GameControllerPtr controller{SDL_GameControllerOpen(event.cdevice.which)}) {
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
                pads_.try_emplace(id, Pad{std::move(controller)});
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            pads_.erase(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            take_button(event.cbutton.button, requests);
            break;
        case SDL_CONTROLLERAXISMOTION:
            take_stick(event.caxis, requests);
            break;
        default:
            break;
    }
}

void Gamepads::take_stick(const SDL_ControllerAxisEvent& motion, PlayerRequests& requests) {
    const auto pad = pads_.find(motion.which);
    if (pad == pads_.end()) {
        return;
    }
    if (motion.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        const int now = stick_direction(pad->second.stick_x, motion.value);
        if (now != 0 && now != pad->second.stick_x) {
            requests.dx = now;
        }
        pad->second.stick_x = now;
    } else if (motion.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        const int now = stick_direction(pad->second.stick_y, motion.value);
        if (now == 1 && pad->second.stick_y != 1) {  // down, as SDL's readings go
            requests.fast_drop = true;
        }
        pad->second.stick_y = now;
    }
}

}  // namespace zobrik
