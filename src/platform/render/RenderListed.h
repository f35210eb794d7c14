#pragma once
// RenderListed<T>: the base of a drawing component that stands in a RenderList<T> while it is
// enabled on an active object (renderers, lights, cameras, particle systems, world text, canvases).
//
//   class MeshRenderer final : public RenderListed<MeshRenderer> {
//   public:
//       static RenderList<MeshRenderer>& CurrentList();   // the current engine's list of the kind
//   };
//
// It joins T::CurrentList() in OnEnable and leaves in OnDisable, or in its destructor when its scene
// is torn down without callbacks. A subclass that overrides OnEnable or OnDisable calls these too.

#include "platform/render/RenderList.h"
#include "platform/scene/Behaviour.h"

namespace engine {

template <class T>
class RenderListed : public Behaviour {
public:
    ~RenderListed() override { Leave(); }
    /// Listed for drawing now (enabled on an active object, or destroyed this frame).
    bool isListed() const { return renderSlot_.list != nullptr; }

protected:
    void OnEnable() override { T::CurrentList().Add(static_cast<T&>(*this), renderSlot_); }
    void OnDisable() override { Leave(); }

private:
    void Leave() {
        if (renderSlot_.list) renderSlot_.list->Remove(renderSlot_);
    }
    RenderSlot<T> renderSlot_;
};

}  // namespace engine
