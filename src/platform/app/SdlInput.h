#pragma once
// SdlInput: the desktop (and later Android) input source, fed with SDL's events by the Window.
//
// Mouse (left button) and the first finger are the primary pointer, in drawable pixels with the
// origin bottom-left and y up — SDL reports window points from the top-left, so every position is
// converted (high-DPI windows have more pixels than points). Mouse events that SDL synthesises from
// touches, and touches it synthesises from the mouse, are ignored so one press counts once.
// Escape and the phone's back key are Key::Escape. Arrows/WASD and a gamepad's left stick or D-pad
// steer (InputFrame::stick, keyboard first); the gamepad's A is Return and B is Escape.
//
// Events are queued by Handle() and applied by Poll() at the start of the next frame, at most one
// pointer transition (down or up) per frame and a key's release never in the frame of its press,
// so a quick click or tap is seen by game code as a down frame followed by an up frame.
//
//   SdlInput input;  input.SetSurface(540, 960, 1080, 1920);
//   for (SDL_Event e; SDL_PollEvent(&e);) input.Handle(e);
//   engine.SetInputSource(&input);

#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "platform/scene/Input.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlInput final : public InputSource {
public:
    static constexpr float kStickDeadZone = 0.2f;   ///< stick deflection (0..1) below which it reads as centred

    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// The window's size in points and its drawable size in pixels (for converting positions).
    void SetSurface(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    /// Takes one SDL event; events that are not input are ignored.
    void Handle(const SDL_Event& event);
    /// Lets go of every held key and the pointer (the window lost focus: their releases would not arrive).
    void ReleaseAll();
    void Poll(InputFrame& frame) override;

    // ---- conversions (pure) ----
    /// A window point (top-left origin, y down) → drawable pixels (bottom-left origin, y up), the
    /// point taken at its centre.
    static Vec2 PointToPixel(Vec2 point, Vec2 windowSize, Vec2 drawableSize);
    /// A touch position normalised to the window (0..1, top-left origin) → drawable pixels.
    static Vec2 TouchToPixel(Vec2 normalised, Vec2 drawableSize);
    /// The engine key for an SDL key code (SDL_Keycode); Key::Unknown for keys the game does not use.
    static Key KeyFromSdl(int32_t sdlKeycode);
    /// A raw stick (each axis −1..1) with a radial dead zone, rescaled so it starts at 0 at the
    /// dead zone's edge and reaches length 1 at full deflection.
    static Vec2 ApplyDeadZone(Vec2 raw, float deadZone);
    /// The steering of arrows and WASD among `held` keys: each axis −1, 0 or 1, diagonals of length 1.
    static Vec2 KeyboardStick(const std::set<Key>& held);

private:
    struct Pending {
        enum Kind { Move, Down, Up, KeyDown, KeyUp, ReleaseKeys, Text, Quit } kind;
        Vec2 at{0, 0};
        Key key = Key::Unknown;
        std::string text;
        Pending(Kind k, Vec2 position = {0, 0}, Key k2 = Key::Unknown) : kind(k), at(position), key(k2) {}
    };
    void Push(Pending p);
    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);

    std::deque<Pending> queue_;
    Vec2 windowSize_{540, 960};
    Vec2 drawableSize_{540, 960};
    Vec2 lastPointer_{0, 0};           // where the last queued pointer event was
    bool fingerDown_ = false;
    int64_t finger_ = 0;               // SDL_FingerID of the primary finger
    bool mouseDown_ = false;
    _SDL_GameController* controller_ = nullptr;
    int32_t controllerId_ = -1;
    Vec2 padStick_{0, 0};              // raw left stick, y up
    Vec2 padDpad_{0, 0};
};

}  // namespace engine
