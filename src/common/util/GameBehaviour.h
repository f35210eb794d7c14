#pragma once
// GameBehaviour: small scene helpers shared by the game — child search by tag, unique random
// picks, a heading-only look rotation, switching a material to alpha blending and the interface
// hit test. Static functions only.

#include <string>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Canvas.h"

class GameBehaviour {
public:
    GameBehaviour() = delete;

    /// The direct children of `parent` (one level, child order, inactive ones too) tagged `tag`.
    /// Valid for the current frame.
    static std::vector<engine::GameObject*> FindObjectsWithTagInChild(const engine::Transform& parent,
                                                                      const std::string& tag);

    /// A uniform draw from [0, maxNum) that is not yet in `list`; appended to `list` and returned.
    /// When no such value is left (or the range is empty) -1 is returned, `list` is left alone and
    /// an error is logged.
    static int UniqueRandomNumber(int maxNum, std::vector<int>& list);
    /// As above, but the values are the doubles 0, 2, …, 2·(maxNum − 1) of the draws. `offset`
    /// takes no part in the result.
    static int UniqueRandomNumber(int maxNum, int offset, std::vector<int>& list);

    /// A rotation about the world's up axis only that turns +z from `current` toward `target`:
    /// heading 0 faces +z, 90 faces +x; heights are ignored.
    static engine::Quat LookAt(const engine::Vec3& current, const engine::Vec3& target);

    /// Switches a standard lit material to alpha-blended drawing in the transparent queue (3000).
    static void SetAlphaRendererMode(engine::Material& material);

    /// True when the canvas's GraphicRaycaster finds at least one interface element under
    /// `screenPosition` (pixels, origin bottom-left). False for no canvas or a canvas without a
    /// raycaster (logged).
    static bool IsPointerOverUIObject(engine::ui::Canvas* canvas, engine::Vec2 screenPosition);

private:
    static int UniqueDraw(int maxNum, int factor, std::vector<int>& list);
};
