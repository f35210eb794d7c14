#pragma once
// ViewFrustum: the six planes of what a camera sees, taken from its view-projection matrix, for
// leaving out of a frame the things that lie wholly outside it. The renderer asks it about every
// mesh and every blob shadow, so a field much larger than the view costs only what the view holds.
//
//   const ViewFrustum view(camera.projectionMatrix() * camera.worldToCameraMatrix());
//   if (!view.Sees(low, high)) continue;   // the world box from low to high is off screen
//
// The test is conservative: a box that passes may still be off screen near a corner of the view
// (it meets no one plane wholly on the outside), but a box that fails is never seen.

#include "platform/core/Math.h"

namespace engine {

class ViewFrustum {
public:
    /// Everything is seen until a matrix is given.
    ViewFrustum() = default;
    /// The frustum of `viewProjection` (clip space x, y and z from −w to w).
    explicit ViewFrustum(const Mat4& viewProjection);

    /// False when the axis-aligned world box from `low` to `high` lies wholly outside one plane.
    bool Sees(const Vec3& low, const Vec3& high) const;

private:
    Vec4 planes_[6]{};   // inside where dot(xyz, p) + w ≥ 0; all zero: sees everything
};

}  // namespace engine
