#pragma once
// Input: what the player did this frame, read by game code as statics.
//
// The primary pointer is the first finger (or the mouse): down and up this frame, held, and its
// screen position in pixels (origin bottom-left, y up). Keys report down this frame and held.
// Each frame the Engine asks its InputSource to fill in the frame's events — the window's source
// on desktop, ScriptedInput in tests and scripts.

#include <deque>
#include <functional>
#include <set>
#include <string>

#include "platform/core/Math.h"

namespace engine {

enum class Key {
    Unknown, Escape, Return, Space, Backspace, Tab, Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, F11,
};
/// "Escape", "Return", "Left", "W", "9", "F11", … (case-insensitive); Key::Unknown otherwise.
Key KeyFromName(const std::string& name);
const char* KeyName(Key key);

/// The input of one frame, as built by an InputSource.
struct InputFrame {
    bool pointerHeld = false;
    bool pointerDown = false;         // went down this frame
    bool pointerUp = false;           // came up this frame
    Vec2 pointerPosition{0, 0};       // screen pixels, bottom-left origin
    std::set<Key> keysDown;           // pressed this frame
    std::set<Key> keysHeld;
    std::string text;                 // text typed this frame (UTF-8)
    Vec2 stick{0, 0};                 // keyboard/gamepad steering, each axis in [-1, 1]
    bool quitRequested = false;
};

class InputSource {
public:
    virtual ~InputSource() = default;
    /// Fills `frame` for the frame about to run. `frame` arrives holding the previous frame's
    /// state with the per-frame events (down, up, keysDown, text) already cleared.
    virtual void Poll(InputFrame& frame) = 0;
};

/// A source fed by calls: each queued step is delivered in one frame, in order.
class ScriptedInput final : public InputSource {
public:
    void Press(Vec2 screen);          ///< pointer goes down at `screen`
    void Move(Vec2 screen);           ///< pointer moves (held or not)
    void Release();                   ///< pointer comes up where it is
    void Tap(Vec2 screen);            ///< down in one frame, up in the next
    void PressKey(Key key);           ///< key down this frame, up the next
    void Type(const std::string& text);
    void SetStick(Vec2 stick);
    void Quit();
    bool idle() const { return steps_.empty(); }
    void Poll(InputFrame& frame) override;

private:
    struct Step {
        enum Kind { Down, MoveTo, Up, KeyPress, Text, Stick, QuitNow } kind;
        Vec2 at{0, 0};
        Key key = Key::Unknown;
        std::string text;
    };
    std::deque<Step> steps_;
    std::set<Key> releaseNext_;
};

class Input {
public:
    static bool GetMouseButtonDown(int button = 0);   ///< the primary pointer went down this frame
    static bool GetMouseButtonUp(int button = 0);
    static bool GetMouseButton(int button = 0);       ///< held
    static Vec2 mousePosition();
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static const std::string& inputString();          ///< text typed this frame
    static Vec2 steeringStick();                      ///< desktop steering extra
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
    static int touchCount();                          ///< 1 while the primary pointer is held

    static InputFrame& frame();                       ///< written by the frame loop

    // ---- text entry (the phone's on-screen keyboard) ----
    /// Asks for typed text (true: a text field has focus; a phone shows its keyboard) or no more
    /// (false: the keyboard goes away). Forwards to the hook the platform's input source installed;
    /// without one (headless, tests) only the flag changes, and typed text arrives either way.
    static void SetTextInputActive(bool active);
    /// The last value given to SetTextInputActive (false at start).
    static bool textInputActive();
    /// Installed by the platform's input source (SdlInput: SDL_StartTextInput / SDL_StopTextInput);
    /// an empty function removes it. Called on the main thread only.
    static void SetTextInputHook(std::function<void(bool active)> hook);
};

}  // namespace engine
