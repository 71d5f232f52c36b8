/*
 * Feeds made-up pointer, key, gamepad and raw SDL events into the input layer and checks the state
 * that game code would read. Injected input waits in a queue, and a frame has to run before it
 * shows; presses and releases are then reported for a single frame, while held state lasts.
 * Everything goes through static calls, so the fixture installs the input for each test, and tests
 * that replace a mapping or add a listener undo it themselves.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/frame_loop.h"
#include "engine/ui/canvas.h"
#include "support/engine/test_world.h"

using engine::Input;
using engine::Vec2;
using testing_support::TestWorld;

class InputTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Input::Install();
        // Finger positions and the upward flip of y are worked out from this size, so the expected
        // pixels below depend on it.
        engine::Canvas::SetScreenSize({1080, 1920});
    }
};

TEST_F(InputTest, PointerGoesDownHeldAndUpOnSuccessiveFrames) {
    Input::InjectPointer(Input::kMouseId, {100, 200}, true);
    EXPECT_FALSE(Input::PointerHeld()) << "injected input waits for the next pump";
    Frames(1);
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 200}));

    Input::InjectPointer(Input::kMouseId, {130, 260}, true);
    Frames(1);
    EXPECT_FALSE(Input::PointerDown());
    ASSERT_NE(Input::primaryPointer(), nullptr);
    // The delta is the movement since the previous frame, {130 - 100, 260 - 200}, while the press
    // position stays where the pointer went down.
    EXPECT_EQ(Input::primaryPointer()->delta, (Vec2{30, 60}));
    EXPECT_EQ(Input::primaryPointer()->pressPosition, (Vec2{100, 200}));

    Input::InjectPointer(Input::kMouseId, {130, 260}, false);
    Frames(1);
    // A released pointer stays listed for the frame that reports the release and is dropped in the
    // next one.
    EXPECT_TRUE(Input::PointerUp());
    Frames(1);
    EXPECT_FALSE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_TRUE(Input::pointers().empty());
}

TEST_F(InputTest, TapWithinOneFrameIsSeenAsDownAndUp) {
    Input::InjectPointer(0, {5, 5}, true);
    // Press and release reach the same pump. Both flags have to show on one entry, or a quick tap
    // between two frames would go unnoticed.
    Input::InjectPointer(0, {5, 5}, false);
    Frames(1);
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_TRUE(Input::pointers()[0].pressedThisFrame);
    EXPECT_TRUE(Input::pointers()[0].releasedThisFrame);
}

TEST_F(InputTest, FingersAreTrackedApartAndThePrimaryIsTheOldest) {
    Input::InjectPointer(0, {10, 10}, true);
    Frames(1);
    Input::InjectPointer(1, {500, 500}, true);
    Frames(1);
    ASSERT_EQ(Input::pointers().size(), 2u);
    EXPECT_EQ(Input::primaryPointer()->id, 0);
    Input::InjectPointer(0, {10, 10}, false);
    Input::InjectPointer(1, {520, 500}, true);
    // The first frame reports the release of finger 0 and moves finger 1; the second drops finger
    // 0, which makes finger 1 the oldest one left.
    Frames(2);
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::primaryPointer()->id, 1);
    EXPECT_EQ(Input::FindPointer(1)->position, (Vec2{520, 500}));
}

TEST_F(InputTest, SdlFingersMapToWindowPixelsAndIgnoreTheirMouseCopies) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 7;
    // SDL's own finger id does not reach game code: the pointer gets the small id 0.
    e.tfinger.fingerId = 42;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;  // a quarter of the way up from the bottom
    Input::InjectEvent(e);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    // SDL can send a mouse event as a copy of a touch and marks it with this id. Counting it would
    // turn one finger into two pointers.
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    Input::InjectEvent(m);
    Frames(1);
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].id, 0);
    // SDL gives finger positions as fractions from the top left: 0.25 * 1080 = 270, and with y
    // turned upward (1 - 0.75) * 1920 = 480.
    EXPECT_FLOAT_EQ(Input::pointers()[0].position.x, 270.0f);
    EXPECT_FLOAT_EQ(Input::pointers()[0].position.y, 480.0f);

    // Reuses the same event, so the touch and finger ids match those of the press and the release
    // finds its pointer.
    e.type = SDL_FINGERUP;
    Input::InjectEvent(e);
    Frames(1);
    EXPECT_TRUE(Input::pointers()[0].releasedThisFrame);
}

TEST_F(InputTest, WindowMappingDefaultsToAFlipAndCanBeReplaced) {
    // Window y counts down from the top and screen y up from the bottom: 1920 - 20 = 1900.
    EXPECT_EQ(Input::WindowToScreenPoint({10, 20}), (Vec2{10, 1900}));
    // A letterbox: the game area starts 100 pixels in and is drawn at half size.
    Input::SetWindowToScreen([](Vec2 w) { return Vec2{(w.x - 100) * 2, (1060 - w.y) * 2}; });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 150;
    e.button.y = 60;
    Input::InjectEvent(e);
    Frames(1);
    // Through the replaced mapping the click at {150, 60} becomes {(150 - 100) * 2, (1060 - 60) *
    // 2}.
    EXPECT_EQ(Input::PointerPosition(), (Vec2{100, 2000}));
    // Null brings back the default flip, so the letterbox does not reach later tests.
    Input::SetWindowToScreen(nullptr);
    EXPECT_EQ(Input::WindowToScreenPoint({10, 20}), (Vec2{10, 1900}));
}

TEST_F(InputTest, KeysReportDownHeldAndUpByKeyCodeAndScanCode) {
    Input::InjectKey(SDLK_w, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(SDLK_w));
    EXPECT_TRUE(Input::GetKeyDown(SDL_SCANCODE_W));
    EXPECT_TRUE(Input::GetKey(SDL_SCANCODE_W));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(SDLK_w));
    EXPECT_TRUE(Input::GetKey(SDLK_w));
    // Pressed by key code and released by scan code: both name the same key, so the release has to
    // end the press whichever way it is asked for.
    Input::InjectKey(SDL_SCANCODE_W, false);
    Input::InjectKey(SDL_SCANCODE_UP, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(SDLK_w));
    EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_W));
    EXPECT_TRUE(Input::GetKey(SDLK_UP));
}

TEST_F(InputTest, KeyRepeatsAreNotNewPresses) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    e.key.keysym.scancode = SDL_SCANCODE_SPACE;
    Input::InjectEvent(e);
    Frames(1);
    // The system repeats a held key as further key-down events. Such a repeat must keep the key
    // held without reporting a new press.
    e.key.repeat = 1;
    Input::InjectEvent(e);
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKey(SDLK_SPACE));
}

TEST_F(InputTest, GamepadSticksHaveARadialDeadZoneAndPointUp) {
    Input::InjectGamepadAdded(3);
    Input::InjectGamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0.15f);
    Frames(1);
    EXPECT_EQ(Input::gamepads(), std::vector<int>{3});
    EXPECT_EQ(Input::GamepadStickValue(engine::GamepadStick::Left), (Vec2{}));

    // The dead zone works on the length of the whole stick vector, so x goes back to zero first;
    // otherwise it would tilt the next reading.
    Input::InjectGamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    Input::InjectGamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // SDL: pushed away is negative
    Frames(1);
    Vec2 up = Input::GamepadStickValue(engine::GamepadStick::Left);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);

    Input::InjectGamepadAxis(3, SDL_CONTROLLER_AXIS_LEFTY, -0.6f);  // halfway out of the dead zone
    Frames(1);
    // The range outside the dead zone is stretched to run from 0 to 1. The readings fit a zone of
    // 0.2: (0.6 - 0.2) / (1 - 0.2) = 0.5, and the 0.15 above falls inside it.
    EXPECT_NEAR(Input::GamepadStickValue(engine::GamepadStick::Left).y, 0.5f, 1e-5f);

    Input::InjectGamepadButton(3, SDL_CONTROLLER_BUTTON_A, true);
    Frames(1);
    EXPECT_TRUE(Input::GamepadButtonDown(SDL_CONTROLLER_BUTTON_A));
    // Without a device id any gamepad counts; with one, only that gamepad does.
    EXPECT_TRUE(Input::GamepadButton(SDL_CONTROLLER_BUTTON_A, 3));
    EXPECT_FALSE(Input::GamepadButton(SDL_CONTROLLER_BUTTON_A, 4));

    // The button is still down and the stick still pushed at this point. Removal has to clear
    // both, since no release will follow from a device that is gone.
    Input::InjectGamepadRemoved(3);
    Frames(1);
    EXPECT_TRUE(Input::gamepads().empty());
    EXPECT_FALSE(Input::GamepadButton(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(Input::GamepadStickValue(engine::GamepadStick::Left), (Vec2{}));
}

TEST_F(InputTest, ListenersSeeEveryEventAndQuitStopsTheLoop) {
    std::vector<Uint32> seen;
    uint64_t id = Input::AddEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_RESIZED;
    Input::InjectEvent(resize);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Input::InjectEvent(quit);
    Frames(1);
    // The listener writes to a local vector by reference, so it must be removed before that vector
    // goes out of scope.
    Input::RemoveEventListener(id);
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_WINDOWEVENT, SDL_QUIT}));
    EXPECT_TRUE(engine::FrameLoop::quitRequested());
}

TEST_F(InputTest, LosingFocusReleasesHeldPointers) {
    Input::InjectPointer(0, {1, 1}, true);
    Frames(1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::InjectEvent(e);
    Frames(1);
    // No release event was injected: losing the focus has to produce one, or the pointer would
    // stay held when its real release goes to another window.
    EXPECT_TRUE(Input::PointerUp());
}

TEST_F(InputTest, HeadlessSdlPumpRunsWithoutVideo) {
    // Checked first, because the later check proves nothing if video was already running.
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    ASSERT_TRUE(Input::StartSdl());
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO)) << "no display is opened for input";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Goes onto SDL's own queue and not through InjectEvent, so the quit arrives only if the frame
    // really pumps SDL.
    SDL_PushEvent(&quit);
    Frames(2);
    EXPECT_TRUE(engine::FrameLoop::quitRequested());
    // SDL's subsystems belong to the whole process, so they are shut down here and do not carry
    // over into other tests.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}
