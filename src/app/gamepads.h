#pragma once

#include <SDL.h>

#include <map>
#include <memory>

#include "game/frame_rules.h"

namespace zobrik {

// A stick counts as pushed once it is past half its range, and as let go only once it is back
// under a quarter, so that a stick resting near the threshold does not chatter.
inline constexpr int STICK_PUSHED = 16384;
inline constexpr int STICK_LET_GO = 8192;

// Which way one of a stick's axes counts as pushed now (-1, 0 or 1), given where it counted as
// pushed before and its new reading.
int stick_direction(int before, int reading);

struct GameControllerCloser {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};
using GameControllerPtr = std::unique_ptr<SDL_GameController, GameControllerCloser>;

// The game controllers attached, opened as they come and closed as they go, and where each one's
// left stick counts as pushed. Their presses are the player's requests, as the arrow keys' are:
// D-pad Left and Right, and the stick pushed left or right, shift the figure; D-pad Up, A (south)
// and B (east) turn it; D-pad Down, and the stick pushed down, start the fast drop. A press makes
// one request; holding makes no more.
class Gamepads {
  public:
    // Takes one event if it is a controller's; any other event changes nothing.
    void take(const SDL_Event& event, PlayerRequests& requests);

  private:
    struct Pad {
        GameControllerPtr controller;
        int stick_x = 0;
        int stick_y = 0;
    };
    void take_stick(const SDL_ControllerAxisEvent& motion, PlayerRequests& requests);

    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace zobrik
