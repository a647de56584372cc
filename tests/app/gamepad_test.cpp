#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "app/frame.h"
#include "app/gamepads.h"
#include "game/figures.h"
#include "game/moves.h"
#include "game_frames.h"
#include "support/boards.h"
#include "support/virtual_pad.h"

namespace zobrik {
namespace {

using testing::FrameTest;
using testing::moved;
using testing::VirtualPad;

struct StickCase {
    const char* name;
    int before;
    int reading;
    int expected;
};

class StickDirectionTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickDirectionTest, PushedPastHalfLetGoUnderAQuarter) {
    const StickCase& c = GetParam();
    EXPECT_EQ(stick_direction(c.before, c.reading), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Readings, StickDirectionTest,
    ::testing::Values(StickCase{"AtRest", 0, 0, 0}, StickCase{"HalfWayIsNotYetPushed", 0, 16384, 0},
                      StickCase{"PastHalfIsPushed", 0, 16385, 1},
                      StickCase{"PastHalfToTheOtherSide", 0, -16385, -1},
                      StickCase{"AsFarAsItGoes", 0, -32768, -1},
                      StickCase{"PushedStaysPushedDownToAQuarter", 1, 8192, 1},
                      StickCase{"UnderAQuarterIsLetGo", 1, 8191, 0},
                      StickCase{"TheOtherSideStaysDownToAQuarter", -1, -8192, -1},
                      StickCase{"SwungAcrossPartlyIsLetGo", -1, 12000, 0},
                      StickCase{"SwungAcrossWhollyIsPushedThere", -1, 32767, 1},
                      StickCase{"NotYetPushedStaysSoBelowHalf", 0, 12000, 0}),
    [](const auto& info) { return info.param.name; });

// Whole frames of the real program with a pad attached while it runs, as a player plugs one in.
// SDL gives pad events only to a window with the focus, which the dummy video driver's never has.
class GamepadFrameTest : public FrameTest {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_TRUE(pad.attached()) << pad.error();
        run_frame(*app);  // opens the pad
        state().figure = STARTING_FIGURES[0];
        state().fall_progress = 0;
    }

    VirtualPad pad;
};

TEST_F(GamepadFrameTest, APadAttachedWhileTheGameRunsPlaysAtOnce) {
    pad.set_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    run_frame(*app);
    EXPECT_EQ(state().figure, moved(STARTING_FIGURES[0], -1, 0));
}

// A pad's press, and the key that makes the same request (none: a press that makes none).
struct PadCase {
    const char* name;
    std::optional<SDL_GameControllerButton> button;
    SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID;
    Sint16 reading = 0;
    SDL_Keycode same_as = SDLK_UNKNOWN;
};

class PadMappingTest : public GamepadFrameTest, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadMappingTest, APressMakesTheRequestOfItsKey) {
    const PadCase& c = GetParam();
    const GameState before = state();
    if (c.button) {
        pad.set_button(*c.button, true);
    } else {
        pad.set_axis(c.axis, c.reading);
    }
    run_frame(*app);
    const GameState by_pad = state();

    state() = before;
    if (c.same_as != SDLK_UNKNOWN) {
        press(c.same_as);
    }
    run_frame(*app);
    EXPECT_EQ(by_pad.figure, state().figure);
    EXPECT_EQ(by_pad.fall_threshold, state().fall_threshold);
    EXPECT_EQ(by_pad.fall_progress, state().fall_progress);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PadMappingTest,
    ::testing::Values(PadCase{"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, {}, 0, SDLK_LEFT},
                      PadCase{"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {}, 0, SDLK_RIGHT},
                      PadCase{"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP, {}, 0, SDLK_UP},
                      PadCase{"ButtonA", SDL_CONTROLLER_BUTTON_A, {}, 0, SDLK_UP},
                      PadCase{"ButtonB", SDL_CONTROLLER_BUTTON_B, {}, 0, SDLK_UP},
                      PadCase{"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, {}, 0, SDLK_DOWN},
                      PadCase{"ButtonX", SDL_CONTROLLER_BUTTON_X},
                      PadCase{"ButtonY", SDL_CONTROLLER_BUTTON_Y},
                      PadCase{"Start", SDL_CONTROLLER_BUTTON_START},
                      PadCase{"LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
                      PadCase{"StickLeft", {}, SDL_CONTROLLER_AXIS_LEFTX, -32768, SDLK_LEFT},
                      PadCase{"StickRight", {}, SDL_CONTROLLER_AXIS_LEFTX, 32767, SDLK_RIGHT},
                      PadCase{"StickDown", {}, SDL_CONTROLLER_AXIS_LEFTY, 32767, SDLK_DOWN},
                      PadCase{"StickUp", {}, SDL_CONTROLLER_AXIS_LEFTY, -32768},
                      PadCase{"StickHalfWayLeft", {}, SDL_CONTROLLER_AXIS_LEFTX, -16384},
                      PadCase{"RightStickLeft", {}, SDL_CONTROLLER_AXIS_RIGHTX, -32768},
                      PadCase{"LeftTrigger", {}, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767}),
    [](const auto& info) { return info.param.name; });

TEST_F(GamepadFrameTest, HoldingRepeatsNothingAndTheStickCountsAgainOnlyOnceLetGo) {
    pad.set_button(SDL_CONTROLLER_BUTTON_A, true);
    for (const Sint16 reading : {-20000, -10000, -20000, -32768}) {  // never under a quarter
        pad.set_axis(SDL_CONTROLLER_AXIS_LEFTX, reading);
        run_frame(*app);
    }
    GameState turned_once;
    turned_once.figure = STARTING_FIGURES[0];
    turn(turned_once);
    EXPECT_EQ(state().figure, moved(turned_once.figure, -1, 0));

    for (const Sint16 reading : {-5000, -20000}) {
        pad.set_axis(SDL_CONTROLLER_AXIS_LEFTX, reading);
        run_frame(*app);
    }
    EXPECT_EQ(state().figure, moved(turned_once.figure, -2, 0));
}

TEST_F(GamepadFrameTest, TwoPadsBothPlay) {
    VirtualPad second;
    ASSERT_TRUE(second.attached()) << second.error();
    run_frame(*app);
    pad.set_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    run_frame(*app);
    second.set_axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    run_frame(*app);
    EXPECT_EQ(state().figure, moved(STARTING_FIGURES[0], -2, 0));
}

TEST_F(GamepadFrameTest, APadRemovedWhilePushedIsForgottenAndAnotherPlaysAtOnce) {
    pad.set_axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    run_frame(*app);
    pad.detach();
    run_frame(*app);
    VirtualPad another;
    ASSERT_TRUE(another.attached()) << another.error();
    run_frame(*app);
    another.set_axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    run_frame(*app);
    EXPECT_EQ(state().figure, moved(STARTING_FIGURES[0], -2, 0));
}

TEST_F(GamepadFrameTest, APadRemovedIsClosedAsItGoes) {
    const SDL_JoystickID id = pad.id();
    ASSERT_NE(SDL_GameControllerFromInstanceID(id), nullptr) << "opened by the game";
    pad.detach();
    run_frame(*app);
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr)
        << "SDL keeps a controller that is open, attached or not";
}

}  // namespace
}  // namespace zobrik
