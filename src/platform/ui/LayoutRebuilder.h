#pragma once
// LayoutRebuilder: the layout pass — lays out a tree of layout groups and content-size fitters in
// one go, so nested layouts settle within a frame.
//
// The tree: from a root rectangle down through every child laid out by a layout group. For x, then
// for y: measure from the leaves up (each group's totals from its children's sizes; a fitter then
// sizes its own object, unless the group above controls that size), then place from the top down
// (each group sets its children, then theirs). Groups and fitters run this themselves each
// LateUpdate, from the topmost layout component of a tree only; call it directly to have the new
// places at once (after switching rows on in Update, before reading their rectangles).
//
//   engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);

namespace engine {
class Behaviour;
}

namespace engine::ui {

class RectTransform;

class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

    /// Lays out `root` and every layout it drives below, now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    /// True when `layoutComponent` (a LayoutGroup or ContentSizeFitter) should start the pass for
    /// its object: it is the first enabled one there, the object has a RectTransform, and no
    /// layout group on the parent lays the object out already.
    static bool IsLayoutRootController(const Behaviour& layoutComponent);
};

}  // namespace engine::ui
