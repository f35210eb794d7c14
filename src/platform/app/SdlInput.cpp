/*
 * Turns SDL events into the per-frame input state the engine reads. Handle filters and converts
 * each event as it arrives, so SetSurface must already hold the current window sizes; entries
 * queued earlier keep the positions they were given. Pointer, key, text and quit entries wait in a
 * queue that Poll drains in order into an InputFrame, stopping early when an entry would undo
 * something from the same frame. The gamepad's stick and D-pad bypass the queue: Handle overwrites
 * their latest state and Poll samples it after draining.
 */
#include "platform/app/SdlInput.h"

#include <SDL.h>

#include <cmath>

namespace engine {

SdlInput::SdlInput() = default;

SdlInput::~SdlInput() {
    if (controller_) SDL_GameControllerClose(controller_);
}

// Sizes of zero or less become 1, so the ratio between pixels and points stays finite and
// positive.
void SdlInput::SetSurface(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowSize_ = Vec2(windowWidth > 0 ? windowWidth : 1, windowHeight > 0 ? windowHeight : 1);
    drawableSize_ = Vec2(drawableWidth > 0 ? drawableWidth : 1, drawableHeight > 0 ? drawableHeight : 1);
}

// ---- conversions ----

Vec2 SdlInput::PointToPixel(Vec2 point, Vec2 windowSize, Vec2 drawableSize) {
    // With a 540x960 window on a 1080x1920 drawable the scale is 2, so point (0, 0) becomes pixel
    // (1, 1919): the half point picks the centre, and subtracting from the height flips y.
    const Vec2 scale(windowSize.x > 0 ? drawableSize.x / windowSize.x : 1, windowSize.y > 0 ? drawableSize.y / windowSize.y : 1);
    return {(point.x + 0.5f) * scale.x, (windowSize.y - point.y - 0.5f) * scale.y};
}

// A touch is already a continuous fraction, so no half point is added: (0.25, 0.25) on 1080x1920
// gives (270, 1440).
Vec2 SdlInput::TouchToPixel(Vec2 normalised, Vec2 drawableSize) {
    return {normalised.x * drawableSize.x, (1 - normalised.y) * drawableSize.y};
}

Key SdlInput::KeyFromSdl(int32_t code) {
    // The offset arithmetic needs Key::A onwards, and Key::Num0 onwards below, to be declared
    // consecutively in the same order as SDL's codes; 'c' maps to Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    // SDL numbers keypad 1 to 9 consecutively but puts keypad 0 after 9, so zero has its own case
    // in the switch.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDLK_KP_1));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_KP_0: return Key::Num0;
        case SDLK_F11: return Key::F11;
        default: return Key::Unknown;
    }
}

Vec2 SdlInput::ApplyDeadZone(Vec2 raw, float deadZone) {
    const float length = glm::length(raw);
    // Once past this test the length is above zero and 1 - deadZone is positive, so neither
    // division below can be by zero, even with a dead zone of 0.
    if (!(length > deadZone) || deadZone >= 1) return {0, 0};   // also catches NaN
    // With a dead zone of 0.2, a raw (0.6, 0) gives 0.4 / 0.8 = 0.5. The cap matters in the
    // corners, where (1, 1) has length 1.41 and is cut back to 1.
    const float scaled = std::min(1.0f, (length - deadZone) / (1 - deadZone));
    return raw * (scaled / length);
}

// An arrow and its letter count once, and opposite directions cancel to 0. Up with Right is (1,
// 1), scaled to about (0.71, 0.71).
Vec2 SdlInput::KeyboardStick(const std::set<Key>& held) {
    auto any = [&](Key a, Key b) { return held.count(a) || held.count(b); };
    Vec2 v(0, 0);
    if (any(Key::Left, Key::A)) v.x -= 1;
    if (any(Key::Right, Key::D)) v.x += 1;
    if (any(Key::Up, Key::W)) v.y += 1;
    if (any(Key::Down, Key::S)) v.y -= 1;
    const float length = glm::length(v);
    return length > 1 ? v / length : v;
}

// ---- events ----

void SdlInput::Push(Pending p) {
    // Recorded before the collapse below can return, so ReleaseAll has the latest position even
    // when no new entry is queued.
    if (p.kind == Pending::Move || p.kind == Pending::Down || p.kind == Pending::Up) lastPointer_ = p.at;
    // Consecutive moves collapse into the latest: only where the pointer ended up matters.
    if (p.kind == Pending::Move && !queue_.empty() && queue_.back().kind == Pending::Move) {
        // Only the entry at the back is merged into; a move queued after a press stays separate,
        // so the press keeps its own position.
        queue_.back().at = p.at;
        return;
    }
    // A runaway queue (events arriving without frames to consume them) must not grow forever.
    constexpr size_t kMaxQueued = 1024;
    if (queue_.size() >= kMaxQueued) queue_.pop_front();
    queue_.push_back(std::move(p));
}

void SdlInput::OpenController(int deviceIndex) {
    // The first controller opened stays in use until it is removed; others added meanwhile are
    // ignored.
    if (controller_ || !SDL_IsGameController(deviceIndex)) return;
    controller_ = SDL_GameControllerOpen(deviceIndex);
    // Adding a device reports an index, while later events carry an instance id, so the id is kept
    // for matching them.
    if (controller_) controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
}

void SdlInput::CloseController(int32_t instanceId) {
    if (!controller_ || instanceId != controllerId_) return;
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    controllerId_ = -1;
    // No further axis or button events will come to centre these, so a stick held at unplugging
    // would otherwise keep steering.
    padStick_ = padDpad_ = Vec2(0, 0);
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: Push({Pending::Quit}); break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            Push({Pending::Move, PointToPixel(Vec2(e.motion.x, e.motion.y), windowSize_, drawableSize_)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops a release with no matching press, such as the real button-up that arrives
            // after ReleaseAll has already queued one.
            if (down == mouseDown_) break;
            mouseDown_ = down;
            Push({down ? Pending::Down : Pending::Up, PointToPixel(Vec2(e.button.x, e.button.y), windowSize_, drawableSize_)});
            break;
        }
        case SDL_FINGERDOWN:
            // The first finger or the mouse button, whichever is down first, owns the pointer
            // until it lifts; further fingers are ignored.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || fingerDown_ || mouseDown_) break;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            Push({Pending::Down, TouchToPixel(Vec2(e.tfinger.x, e.tfinger.y), drawableSize_)});
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            Push({Pending::Move, TouchToPixel(Vec2(e.tfinger.x, e.tfinger.y), drawableSize_)});
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            fingerDown_ = false;
            Push({Pending::Up, TouchToPixel(Vec2(e.tfinger.x, e.tfinger.y), drawableSize_)});
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = KeyFromSdl(e.key.keysym.sym);
            // Auto-repeat is dropped here, so holding a key queues a single press.
            if (key == Key::Unknown || (e.type == SDL_KEYDOWN && e.key.repeat)) break;
            Push({e.type == SDL_KEYDOWN ? Pending::KeyDown : Pending::KeyUp, {}, key});
            break;
        }
        case SDL_TEXTINPUT: {
            Pending p{Pending::Text};
            // SDL fills a fixed buffer; never read past it even if it arrives unterminated.
            p.text.assign(e.text.text, strnlen(e.text.text, sizeof(e.text.text)));
            Push(std::move(p));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.which != controllerId_) break;
            // The axis range is -32768 to 32767, so the lowest value would come out slightly below
            // -1 without the clamp.
            const float v = std::max(-1.0f, e.caxis.value / 32767.0f);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padStick_.x = v;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) padStick_.y = -v;   // SDL's y points down
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (e.cbutton.which != controllerId_) break;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const float on = down ? 1.0f : 0.0f;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT: padDpad_.x = -on; break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: padDpad_.x = on; break;
                case SDL_CONTROLLER_BUTTON_DPAD_UP: padDpad_.y = on; break;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN: padDpad_.y = -on; break;
                // Both buttons go through the queue as keys, so they follow the same press and
                // release ordering as the keyboard.
                case SDL_CONTROLLER_BUTTON_A: Push({down ? Pending::KeyDown : Pending::KeyUp, {}, Key::Return}); break;
                case SDL_CONTROLLER_BUTTON_B: Push({down ? Pending::KeyDown : Pending::KeyUp, {}, Key::Escape}); break;
                default: break;
            }
            break;
        }
        default: break;
    }
}

void SdlInput::ReleaseAll() {
    // Queued after what is already pending, so a press just before the focus left is still seen.
    if (mouseDown_ || fingerDown_) Push({Pending::Up, lastPointer_});
    // Cleared only after the test above has used them; from here, late motion or release of the
    // old finger is ignored.
    mouseDown_ = fingerDown_ = false;
    // Queued unconditionally, because the set of held keys lives in the InputFrame and is not
    // known here.
    Push({Pending::ReleaseKeys});
    padStick_ = padDpad_ = Vec2(0, 0);
}

// Relies on the caller to keep the held state between calls and to clear pointerDown, pointerUp
// and keysDown, since a flag left set would keep blocking the queue. A double click queued at once
// takes four frames: down, up, down, up. Stopping at an entry also holds back everything behind
// it, which preserves the order of events.
void SdlInput::Poll(InputFrame& frame) {
    while (!queue_.empty()) {
        const Pending& p = queue_.front();
        // Leave for the next frame what would undo a transition of this frame.
        if (p.kind == Pending::Up && frame.pointerDown) break;
        if (p.kind == Pending::Down && frame.pointerUp) break;
        if (p.kind == Pending::KeyUp && frame.keysDown.count(p.key)) break;
        if (p.kind == Pending::ReleaseKeys && !frame.keysDown.empty()) break;
        switch (p.kind) {
            case Pending::Move: frame.pointerPosition = p.at; break;
            case Pending::Down:
                frame.pointerPosition = p.at;
                if (!frame.pointerHeld) frame.pointerDown = true;
                frame.pointerHeld = true;
                break;
            case Pending::Up:
                frame.pointerPosition = p.at;
                if (frame.pointerHeld) frame.pointerUp = true;
                frame.pointerHeld = false;
                break;
            case Pending::KeyDown:
                // A key already held, for instance Return while the gamepad's A is pressed too,
                // does not count as a second press.
                if (!frame.keysHeld.count(p.key)) frame.keysDown.insert(p.key);
                frame.keysHeld.insert(p.key);
                break;
            case Pending::KeyUp: frame.keysHeld.erase(p.key); break;
            case Pending::ReleaseKeys: frame.keysHeld.clear(); break;
            // Several text events in one frame are joined in arrival order.
            case Pending::Text: frame.text += p.text; break;
            case Pending::Quit: frame.quitRequested = true; break;
        }
        queue_.pop_front();
    }
    // Taken after the queue is drained, so it reflects this frame's keys. If opposite keys cancel
    // to zero, the D-pad gets its turn, then the stick.
    const Vec2 keys = KeyboardStick(frame.keysHeld);
    if (keys != Vec2(0, 0)) {
        frame.stick = keys;
    } else if (padDpad_ != Vec2(0, 0)) {
        frame.stick = glm::length(padDpad_) > 1 ? glm::normalize(padDpad_) : padDpad_;
    } else {
        // padStick_ stays raw and the dead zone is applied on reading, because its radial length
        // needs both axes, which arrive in separate events.
        frame.stick = ApplyDeadZone(padStick_, kStickDeadZone);
    }
}

}  // namespace engine
