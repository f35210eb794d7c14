#pragma once
// AnimatedAlpha: what an Animator's alpha track writes to. A behaviour that shows something with
// an opacity (the interface's graphics) implements it; the Animator finds every one on the
// track's object, so the animation layer needs to know nothing of what draws.

namespace engine {

class AnimatedAlpha {
public:
    /// Sets the opacity, 0 (clear) to 1 (opaque); the value is already clamped.
    virtual void SetAnimatedAlpha(float alpha) = 0;

protected:
    ~AnimatedAlpha() = default;
};

}  // namespace engine
