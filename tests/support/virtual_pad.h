#pragma once

#include <SDL.h>

#include <string>

namespace zobrik::testing {

// A game controller that needs no device: SDL's own virtual joystick, of the controller type,
// so that SDL maps its 21 buttons and 6 axes in the order of SDL's controller buttons and axes.
// It is held open here to set its buttons and axes, which SDL reports at its next look at the
// joysticks (in every poll of events).
class VirtualPad {
  public:
    VirtualPad() {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "ZOBRIK test pad";
        const int index = SDL_JoystickAttachVirtualEx(&description);
        joystick_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
        if (joystick_ == nullptr) {
            error_ = SDL_GetError();
        }
    }
    ~VirtualPad() { detach(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool attached() const { return joystick_ != nullptr; }
    // SDL's number for the pad while it is attached, as its events name it.
    SDL_JoystickID id() const { return SDL_JoystickInstanceID(joystick_); }
    const std::string& error() const { return error_; }

    void set_button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void set_axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }

    // As when the pad's cable is pulled.
    void detach() {
        if (joystick_ == nullptr) {
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id) {
                SDL_JoystickDetachVirtual(index);
            }
        }
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
    std::string error_;
};

}  // namespace zobrik::testing
