/*
 * Checks how SDL events become the engine's input frames. The first tests call the pure
 * conversions for points, touches, keys and sticks. The others feed hand-built events to Handle
 * and then call Poll through NextFrame, which turns what has gathered into the state of one frame.
 * A press and its release that arrive together are spread over two polls, so game code that looks
 * once a frame sees both.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstring>

#include "platform/app/SdlInput.h"

namespace {

using engine::InputFrame;
using engine::Key;
using engine::SdlInput;
using engine::Vec2;

// The engine clears the per-frame events before asking the source for the next frame.
void NextFrame(SdlInput& input, InputFrame& frame) {
    // Held keys, the held pointer and its position are states and not events, so they are left for
    // Poll to keep up to date.
    frame.pointerDown = frame.pointerUp = false;
    frame.keysDown.clear();
    frame.text.clear();
    input.Poll(frame);
}

SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window with y downwards, unlike the whole window
// points of mouse events.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event KeyEvent(bool down, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(SdlInputTest, WindowPointsBecomeBottomUpDrawablePixels) {
    // A 540×960-point window drawn at twice the density.
    const Vec2 window(540, 960), drawable(1080, 1920);
    // A point stands for its middle: (0 + 0.5) * 2 = 1 across and 1920 - 0.5 * 2 = 1919 up. A
    // touch is already a fraction of the surface and gets no half: 0.25 down is 0.75 * 1920 = 1440
    // up.
    EXPECT_EQ(SdlInput::PointToPixel({0, 0}, window, drawable), Vec2(1, 1919)) << "top-left point";
    EXPECT_EQ(SdlInput::PointToPixel({539, 959}, window, drawable), Vec2(1079, 1)) << "bottom-right point";
    EXPECT_EQ(SdlInput::PointToPixel({269.5f, 479.5f}, window, drawable), Vec2(540, 960)) << "centre";
    EXPECT_EQ(SdlInput::PointToPixel({0, 0}, {540, 960}, {540, 960}), Vec2(0.5f, 959.5f));
    EXPECT_EQ(SdlInput::TouchToPixel({0, 0}, drawable), Vec2(0, 1920));
    EXPECT_EQ(SdlInput::TouchToPixel({0.5f, 0.25f}, drawable), Vec2(540, 1440));
}

TEST(SdlInputTest, KeysTheGameUsesAndNoOthers) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    const Case cases[] = {{SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_RETURN, Key::Return},
                          {SDLK_KP_ENTER, Key::Return}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_a, Key::A},
                          {SDLK_z, Key::Z}, {SDLK_w, Key::W}, {SDLK_0, Key::Num0}, {SDLK_9, Key::Num9},
                          {SDLK_KP_5, Key::Num5}, {SDLK_LEFT, Key::Left}, {SDLK_UP, Key::Up}, {SDLK_F11, Key::F11},
                          {SDLK_F1, Key::Unknown}, {SDLK_LSHIFT, Key::Unknown}};
    for (const Case& c : cases) EXPECT_EQ(SdlInput::KeyFromSdl(c.code), c.key) << SDL_GetKeyName(c.code);
}

TEST(SdlInputTest, SticksHaveADeadZoneAndKeyboardDiagonalsAreUnitLength) {
    EXPECT_EQ(SdlInput::ApplyDeadZone({0.1f, 0.1f}, 0.2f), Vec2(0, 0));
    EXPECT_EQ(SdlInput::ApplyDeadZone({0, -1}, 0.2f), Vec2(0, -1));
    // (0.6 - 0.2) / (1 - 0.2) = 0.5, so the output starts from 0 at the zone's edge and does not
    // jump.
    const Vec2 half = SdlInput::ApplyDeadZone({0.6f, 0}, 0.2f);
    EXPECT_NEAR(half.x, 0.5f, 1e-5f) << "rescaled from the dead zone's edge";
    EXPECT_NEAR(glm::length(SdlInput::ApplyDeadZone({1, 1}, 0.2f)), 1.0f, 1e-5f) << "a square stick's corner is capped";
    // Comparisons with NaN are false, so a bare "shorter than the zone" test would let it through.
    EXPECT_EQ(SdlInput::ApplyDeadZone({NAN, 0}, 0.2f), Vec2(0, 0));

    EXPECT_EQ(SdlInput::KeyboardStick({Key::Up}), Vec2(0, 1));
    EXPECT_EQ(SdlInput::KeyboardStick({Key::A}), Vec2(-1, 0));
    // Opposite keys cancel to a zero vector, which has no direction and must not be divided by its
    // length.
    EXPECT_EQ(SdlInput::KeyboardStick({Key::Left, Key::Right}), Vec2(0, 0));
    const Vec2 diagonal = SdlInput::KeyboardStick({Key::W, Key::D});
    EXPECT_NEAR(diagonal.x, 0.70710678f, 1e-5f);
    EXPECT_NEAR(diagonal.y, 0.70710678f, 1e-5f);
}

TEST(SdlInputTest, AQuickClickIsADownFrameThenAnUpFrame) {
    SdlInput input;
    input.SetSurface(540, 960, 540, 960);
    InputFrame frame;
    // Both events come before the first Poll. Applied at once, the release would undo the press
    // before a frame could show it held, so it has to wait for the second Poll.
    input.Handle(MouseButton(true, 100, 200));
    input.Handle(MouseButton(false, 100, 200));
    NextFrame(input, frame);
    EXPECT_TRUE(frame.pointerDown);
    EXPECT_TRUE(frame.pointerHeld);
    EXPECT_FALSE(frame.pointerUp);
    EXPECT_EQ(frame.pointerPosition, Vec2(100.5f, 759.5f));
    NextFrame(input, frame);
    EXPECT_FALSE(frame.pointerDown);
    EXPECT_TRUE(frame.pointerUp);
    EXPECT_FALSE(frame.pointerHeld);
    NextFrame(input, frame);
    EXPECT_FALSE(frame.pointerUp);
}

TEST(SdlInputTest, TheFirstFingerIsThePointerAndSynthesisedMouseEventsDoNotCountTwice) {
    SdlInput input;
    input.SetSurface(540, 960, 540, 960);
    InputFrame frame;
    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    input.Handle(MouseButton(true, 270, 480, SDL_TOUCH_MOUSEID));    // SDL's copy of the touch
    input.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));              // a second finger
    // The motion joins the press in the same frame, so the press is reported at the later place:
    // 0.25 * 540 = 135.
    input.Handle(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    NextFrame(input, frame);
    EXPECT_TRUE(frame.pointerDown);
    EXPECT_EQ(frame.pointerPosition, Vec2(135, 480));
    input.Handle(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));                // the second finger lifts: nothing
    input.Handle(MouseButton(false, 270, 480, SDL_TOUCH_MOUSEID));
    NextFrame(input, frame);
    EXPECT_TRUE(frame.pointerHeld);
    EXPECT_FALSE(frame.pointerUp);
    input.Handle(Finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
    NextFrame(input, frame);
    EXPECT_TRUE(frame.pointerUp);
    EXPECT_EQ(frame.pointerPosition, Vec2(135, 240));
}

TEST(SdlInputTest, KeysTextStickAndLosingFocus) {
    SdlInput input;
    InputFrame frame;
    input.Handle(KeyEvent(true, SDLK_ESCAPE));
    input.Handle(KeyEvent(true, SDLK_ESCAPE, true));   // auto-repeat is not a new press
    input.Handle(KeyEvent(false, SDLK_ESCAPE));
    input.Handle(KeyEvent(true, SDLK_RIGHT));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "h\xC3\xA9");
    input.Handle(text);
    NextFrame(input, frame);
    // The release cannot share a frame with its press, and the right arrow and the text that came
    // after it wait behind it, which keeps the order of events.
    EXPECT_EQ(frame.keysDown, (std::set<Key>{Key::Escape}));
    EXPECT_TRUE(frame.keysHeld.count(Key::Escape)) << "released in the next frame, not this one";
    NextFrame(input, frame);
    EXPECT_FALSE(frame.keysHeld.count(Key::Escape));
    EXPECT_TRUE(frame.keysDown.count(Key::Right));
    EXPECT_EQ(frame.text, "h\xC3\xA9");
    EXPECT_EQ(frame.stick, Vec2(1, 0));

    input.Handle(MouseButton(true, 10, 10));
    NextFrame(input, frame);
    ASSERT_TRUE(frame.pointerHeld);
    // The right arrow is still held from above with no release event to come, so ReleaseAll has to
    // drop keys and pointer itself; the pointer still gets its up frame.
    input.ReleaseAll();
    NextFrame(input, frame);
    EXPECT_TRUE(frame.pointerUp);
    EXPECT_TRUE(frame.keysHeld.empty());
    EXPECT_EQ(frame.stick, Vec2(0, 0));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Handle(quit);
    NextFrame(input, frame);
    EXPECT_TRUE(frame.quitRequested);
}

}  // namespace
