#pragma once
// Canvas: the root of an interface tree. Graphics below it are drawn over the scene, either
// straight onto the screen (overlay) or as seen by a camera placed in front of it (camera mode).
// Pointer hits on its graphics are found by the GraphicRaycaster on the same object; pointer events
// reach the canvas on top first (see EventSystem). A RectTransform on the canvas's own object always
// covers the whole reference canvas (less the reserved bottom strip with keepClearOfReserve), and
// elements below lay out inside it.
//
//   GameObject& ui = scene.CreateObject("Canvas");
//   ui.AddComponent<engine::ui::Canvas>();
//   ui.AddComponent<engine::ui::GraphicRaycaster>();

#include "platform/render/Camera.h"
#include "platform/render/RenderListed.h"

namespace engine::ui {

class Canvas final : public RenderListed<Canvas> {
public:
    enum class RenderMode {
        ScreenSpaceOverlay,   ///< drawn last, over everything, in screen pixels
        ScreenSpaceCamera,    ///< drawn by worldCamera at planeDistance in front of it
    };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;          ///< the camera of ScreenSpaceCamera mode; empty: drawn as overlay
    float planeDistance = 100;        ///< world units in front of worldCamera (camera mode)
    int sortingOrder = 0;             ///< draw order between canvases: higher is drawn on top; equal: created later on top
    /// Lays the elements out above ReferenceSpace::ReservedBottom() (the banner's strip), so pages
    /// and their buttons never sit under it. Off: the whole canvas (full-screen overlays).
    bool keepClearOfReserve = false;

    /// The camera pointer positions are seen through: worldCamera in camera mode, nullptr for an
    /// overlay (screen pixels are the canvas's own). Valid for the current frame.
    Camera* eventCamera() const;

    /// The current engine's canvases (UiContext), joined while enabled on an active object: what
    /// the UiDrawList draws.
    static RenderList<Canvas>& CurrentList();
};

}  // namespace engine::ui
