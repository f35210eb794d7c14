/*
 * Keeps local placement as the stored truth and derives world placement from it through the parent
 * links. Setters write local values and call Touch, which marks the cached matrix stale down the
 * tree and tells the observer and move logs; the next matrix read rebuilds the cache, parents
 * first. World setters convert into the parent's space before storing. Parenting changes also bump
 * the tree revision up the chain.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

namespace engine {

const Mat4& Transform::localToWorldMatrix() const {
    if (worldStale_) {
        // Applied to a point from right to left: scale, then rotation, then translation.
        const Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1), localScale_);
        // The recursive call freshens the parent first, so a fresh matrix never sits under a stale
        // one; Touch relies on this to stop early.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldStale_ = false;
    }
    return world_;
}

void Transform::Touch() {
    if (worldStale_) return;
    // Set before the observer is called, so a matrix read inside the callback rebuilds from the
    // new values.
    worldStale_ = true;
    if (observer_) observer_->TransformChanged(*this);
    if (!watches_.empty()) ReportMove();
    for (Transform* c : children_) c->Touch();
}

void Transform::NoteTreeChanged() {
    for (Transform* t = this; t; t = t->parent_) ++t->treeRevision_;
}

void Transform::ReportMove() {
    bool closed = false;
    for (const MoveWatch& w : watches_) {
        w.log->Write(w.tag);
        closed |= !w.log->open();
    }
    // Erasing waits until the loop is done, because removing entries during it would invalidate
    // the iteration.
    if (closed) std::erase_if(watches_, [](const MoveWatch& w) { return !w.log->open(); });
}

void Transform::ReportMovesTo(const std::shared_ptr<MoveLog>& log, uint32_t tag) {
    if (!log) return;
    std::erase_if(watches_, [&](const MoveWatch& w) { return w.log == log || !w.log->open(); });
    watches_.push_back({log, tag});
}

void Transform::StopReportingTo(const MoveLog& log) {
    std::erase_if(watches_, [&](const MoveWatch& w) { return w.log.get() == &log; });
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
    // With an unrotated parent at (10, 0, 0) and scale 2, world (14, 0, 0) is stored as local (2,
    // 0, 0).
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quat& world) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
    Touch();
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(world, 1));
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return rotation() * local; }

void Transform::Rotate(const Vec3& axis, float degrees, bool selfSpace) {
    const Quat turn = math::AngleAxis(degrees, axis);
    if (selfSpace) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vec3& eulerDegrees) { SetLocalRotation(localRotation_ * math::Euler(eulerDegrees)); }

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    SetRotation(math::LookRotation(target - position(), worldUp));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Must run while parent_ is still set, so that the old ancestors' revisions move on.
    parent_->NoteTreeChanged();
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse a cycle: a transform cannot become a child of its own descendant.
    for (Transform* t = newParent; t; t = t->parent_) {
        if (t == this) return;
    }
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    // Taken before the links change, because the final call needs the active state under the old
    // parent.
    const bool wasActive = gameObject_->activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->NoteTreeChanged();
    }
    // Needed even after the detach: a root skips that step, and an observer may have made the
    // matrix fresh again.
    Touch();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 gives local 3; where the parent's component is
        // zero, the world value itself becomes the local one.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = Vec3(safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z));
        Touch();
    }
    gameObject_->OnHierarchyActiveMaybeChanged(wasActive);
}

// Checks all direct children before descending, so a direct match wins over a deeper one under an
// earlier sibling.
static Transform* FindDeep(const Transform& t, const std::string& name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name == name) return c;
    }
    for (Transform* c : t.children()) {
        if (Transform* hit = FindDeep(*c, name)) return hit;
    }
    return nullptr;
}

Transform* Transform::Find(const std::string& name) const {
    if (name.find('/') == std::string::npos) return FindDeep(*this, name);
    const Transform* at = this;
    size_t start = 0;
    // For "Panel/Label", the first pass takes "Panel" and sets start to 6; the second finds no
    // slash, takes "Label" and stops. A missing part leaves at null, which ends the search.
    while (at && start <= name.size()) {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->gameObject().name == part) { next = c; break; }
        }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Moving A in [A, B, C] gives [B, C, A], so later siblings drop one index. Placement is
// unaffected, hence no Touch.
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
    parent_->NoteTreeChanged();
}

}  // namespace engine
