#include "platform/render/ViewFrustum.h"

namespace engine {

ViewFrustum::ViewFrustum(const Mat4& m) {
    // A clip-space point is inside when −w ≤ x, y, z ≤ w; each inequality is a plane in world space
    // made of the matrix's rows (glm stores columns: row i is m[0][i], m[1][i], m[2][i], m[3][i]).
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_[0] = row3 + row0;   // left
    planes_[1] = row3 - row0;   // right
    planes_[2] = row3 + row1;   // bottom
    planes_[3] = row3 - row1;   // top
    planes_[4] = row3 + row2;   // near
    planes_[5] = row3 - row2;   // far
}

bool ViewFrustum::Sees(const Vec3& low, const Vec3& high) const {
    for (const Vec4& p : planes_) {
        // The box's corner farthest along the plane's normal: if even it is outside, all are.
        const Vec3 corner(p.x >= 0 ? high.x : low.x, p.y >= 0 ? high.y : low.y, p.z >= 0 ? high.z : low.z);
        if (p.x * corner.x + p.y * corner.y + p.z * corner.z + p.w < 0) return false;
    }
    return true;
}

}  // namespace engine
