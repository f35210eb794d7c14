/*
 * Turns a queue of scripted steps into per-frame input and answers input queries from the current
 * SceneContext. ScriptedInput's calls only append steps; Poll later applies them, in order, to the
 * InputFrame it is given. The Input functions keep no state of their own: they read or set fields
 * of the current context, so their answers change when that context does. A key table at the top
 * converts between keys and their names in both directions.
 */
#include "platform/scene/Input.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/scene/SceneContext.h"

namespace engine {

namespace {
struct KeyEntry {
    Key key;
    const char* name;
};
constexpr KeyEntry kKeys[] = {
    {Key::Escape, "Escape"}, {Key::Return, "Return"}, {Key::Space, "Space"}, {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"}, {Key::Left, "Left"}, {Key::Right, "Right"}, {Key::Up, "Up"}, {Key::Down, "Down"},
    {Key::A, "A"}, {Key::B, "B"}, {Key::C, "C"}, {Key::D, "D"}, {Key::E, "E"}, {Key::F, "F"}, {Key::G, "G"},
    {Key::H, "H"}, {Key::I, "I"}, {Key::J, "J"}, {Key::K, "K"}, {Key::L, "L"}, {Key::M, "M"}, {Key::N, "N"},
    {Key::O, "O"}, {Key::P, "P"}, {Key::Q, "Q"}, {Key::R, "R"}, {Key::S, "S"}, {Key::T, "T"}, {Key::U, "U"},
    {Key::V, "V"}, {Key::W, "W"}, {Key::X, "X"}, {Key::Y, "Y"}, {Key::Z, "Z"}, {Key::Num0, "0"},
    {Key::Num1, "1"}, {Key::Num2, "2"}, {Key::Num3, "3"}, {Key::Num4, "4"}, {Key::Num5, "5"},
    {Key::Num6, "6"}, {Key::Num7, "7"}, {Key::Num8, "8"}, {Key::Num9, "9"}, {Key::F11, "F11"},
};
std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
std::function<void(bool)>& TextInputHook() { return SceneContext::Current().textInputHook; }
}  // namespace

Key KeyFromName(const std::string& name) {
    const std::string n = Lower(name);
    // These two aliases are not in the table. Names must match as a whole, ignoring case, so
    // "back" gives Escape while "backspace" still finds Backspace.
    if (n == "enter") return Key::Return;
    if (n == "back") return Key::Escape;
    for (auto& k : kKeys) {
        if (Lower(k.name) == n) return k.key;
    }
    return Key::Unknown;
}

const char* KeyName(Key key) {
    for (auto& k : kKeys) {
        if (k.key == key) return k.name;
    }
    return "Unknown";
}

// ---- ScriptedInput ----

void ScriptedInput::Press(Vec2 s) { steps_.push_back({Step::Down, s, Key::Unknown, {}}); }
void ScriptedInput::Move(Vec2 s) { steps_.push_back({Step::MoveTo, s, Key::Unknown, {}}); }
void ScriptedInput::Release() { steps_.push_back({Step::Up, {}, Key::Unknown, {}}); }
void ScriptedInput::Tap(Vec2 s) {
    Press(s);
    Release();
}
void ScriptedInput::PressKey(Key key) { steps_.push_back({Step::KeyPress, {}, key, {}}); }
void ScriptedInput::Type(const std::string& text) { steps_.push_back({Step::Text, {}, Key::Unknown, text}); }
void ScriptedInput::SetStick(Vec2 stick) { steps_.push_back({Step::Stick, stick, Key::Unknown, {}}); }
void ScriptedInput::Quit() { steps_.push_back({Step::QuitNow, {}, Key::Unknown, {}}); }

void ScriptedInput::Poll(InputFrame& frame) {
    // A key from PressKey stays held until the next Poll, which lets it go here before applying
    // new steps. Poll clears none of the one-frame fields (keysDown, pointerDown, pointerUp,
    // text), so they must be reset elsewhere between frames.
    for (Key k : releaseNext_) frame.keysHeld.erase(k);
    releaseNext_.clear();
    // One step a frame, except that a move and a stick change go with whatever follows them.
    while (!steps_.empty()) {
        // Copied, because pop_front destroys the queued step.
        Step s = steps_.front();
        steps_.pop_front();
        // Press, Move, Release takes two polls: the first applies the press, the second the move
        // and the release together, so the pointer goes up at the new position. Of several moves
        // in a row, only the last position is seen.
        bool frameUsed = true;
        switch (s.kind) {
            case Step::Down:
                frame.pointerPosition = s.at;
                frame.pointerHeld = true;
                frame.pointerDown = true;
                break;
            case Step::MoveTo:
                frame.pointerPosition = s.at;
                frameUsed = false;
                break;
            case Step::Up:
                // A release without a press before it reports no pointerUp, but still uses up the
                // frame.
                if (frame.pointerHeld) frame.pointerUp = true;
                frame.pointerHeld = false;
                break;
            case Step::KeyPress:
                frame.keysDown.insert(s.key);
                frame.keysHeld.insert(s.key);
                releaseNext_.insert(s.key);
                break;
            case Step::Text: frame.text += s.text; break;
            case Step::Stick:
                frame.stick = s.at;
                frameUsed = false;
                break;
            case Step::QuitNow: frame.quitRequested = true; break;
        }
        if (frameUsed) break;
    }
}

// ---- Input ----

InputFrame& Input::frame() { return SceneContext::Current().input; }

// Only button 0 exists here, fed by the single pointer; other numbers give false.
bool Input::GetMouseButtonDown(int button) { return button == 0 && frame().pointerDown; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && frame().pointerUp; }
bool Input::GetMouseButton(int button) { return button == 0 && frame().pointerHeld; }
Vec2 Input::mousePosition() { return frame().pointerPosition; }
bool Input::GetKeyDown(Key key) { return frame().keysDown.count(key) > 0; }
bool Input::GetKey(Key key) { return frame().keysHeld.count(key) > 0; }
const std::string& Input::inputString() { return frame().text; }
Vec2 Input::steeringStick() { return frame().stick; }
bool Input::multiTouchEnabled() { return SceneContext::Current().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { SceneContext::Current().multiTouch = on; }
int Input::touchCount() { return frame().pointerHeld ? 1 : 0; }

void Input::SetTextInputActive(bool active) {
    SceneContext::Current().textInput = active;
    // The hook is optional, and calling an empty std::function would throw. The flag is set first,
    // so a hook that asks textInputActive() gets the new state.
    if (TextInputHook()) TextInputHook()(active);
}
bool Input::textInputActive() { return SceneContext::Current().textInput; }
void Input::SetTextInputHook(std::function<void(bool)> hook) { TextInputHook() = std::move(hook); }

}  // namespace engine
