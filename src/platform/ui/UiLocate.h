#pragma once
// UiLocate: finds an interface element by name for the script driver's `tap NAME` — the screen
// centre of the first object of that name (in creation order) that is active in the hierarchy and
// has a RectTransform. Plug it in as the driver's locate hook:
//
//   engine::ScriptDriver::Hooks hooks;
//   hooks.locate = [](const std::string& name, engine::Vec2& at) { return engine::ui::UiLocate::Locate(name, at); };
//
// Objects of that name without a rectangle (a scene object, a sound) or switched off are passed
// over, so a hidden copy of a page does not shadow the visible one.

#include <string>

#include "platform/core/Math.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class UiLocate {
public:
    UiLocate() = delete;

    /// The screen centre (pixels, origin bottom-left) of the active element `name` in `scene`;
    /// false, `screen` untouched, when there is none.
    static bool Locate(const Scene& scene, const std::string& name, Vec2& screen);
    /// As above, in the running scene (false when no engine runs).
    static bool Locate(const std::string& name, Vec2& screen);
};

}  // namespace engine::ui
