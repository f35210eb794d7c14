#pragma once
// Transform: where a scene object sits — local position, rotation and scale relative to its parent,
// the world values derived from them, and the parent/children links of the hierarchy.
//
// World values are computed from the chain of parents when read (hierarchies here are shallow); a
// world write converts into the parent's space. Every scene object has exactly one Transform,
// reached with GameObject::transform().

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/MoveLog.h"

namespace engine {

class GameObject;

class Transform {
public:
    /// Told when a transform's world placement goes stale: it, or a parent, moved, turned, scaled
    /// or changed parent. The physics world watches the objects it holds this way, so that what
    /// stands still costs it nothing between steps.
    class Observer {
    public:
        virtual void TransformChanged(Transform& transform) = 0;

    protected:
        ~Observer() = default;
    };

    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *gameObject_; }

    // ---- local values (relative to the parent) ----
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Touch();
    }
    Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }   ///< degrees
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

    // ---- world values ----
    Vec3 position() const;                       ///< world position
    void SetPosition(const Vec3& world);
    Quat rotation() const;                       ///< world rotation
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }  ///< world rotation in degrees
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
    Vec3 lossyScale() const;                     ///< product of the scales up the chain (exact without skew)
    /// Kept from one change of this transform or its parents to the next, so asking every frame of
    /// things that stand still costs nothing.
    const Mat4& localToWorldMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;       ///< local point → world
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;   ///< rotation only
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    // ---- turning ----
    /// Rotates by `degrees` about `axis`, given in local space (selfSpace) or world space.
    void Rotate(const Vec3& axis, float degrees, bool selfSpace = true);
    /// Rotates by Euler angles in degrees, in local space.
    void Rotate(const Vec3& eulerDegrees);
    /// Turns so that forward points at `target` (world point), with `worldUp` as the up hint.
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    // ---- hierarchy ----
    Transform* parent() const { return parent_; }
    /// Re-parents (nullptr: to the scene root). With worldPositionStays the world position, rotation
    /// and scale are kept and the local values change; otherwise the local values are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    /// The direct or deeper child with that name (first in depth-first child order), or nullptr.
    /// A name containing '/' is a path of direct children ("Panel/Label").
    Transform* Find(const std::string& name) const;
    bool IsChildOf(const Transform& other) const;   ///< true for itself too
    /// Changes whenever the tree under this transform changes shape: a child added, removed or
    /// reordered at any depth, or a behaviour added to any object in it. What keeps links into the
    /// tree found by name (an animator's tracks) compares it to know when to look them up again.
    /// Renaming an object does not change it.
    uint32_t treeRevision() const { return treeRevision_; }
    Transform& root();
    int GetSiblingIndex() const;
    void SetAsLastSibling();

    // ---- being watched ----
    /// From now on, writes `tag` to `log` whenever this transform's world placement goes out of
    /// date after its world matrix was read (see MoveLog.h). One tag per log: a second call with the
    /// same log replaces the tag. Closed logs are let go of as they are met.
    void ReportMovesTo(const std::shared_ptr<MoveLog>& log, uint32_t tag);
    void StopReportingTo(const MoveLog& log);

    /// Besides the move logs, one observer (nullptr: none), called straight away rather than
    /// logged: the physics world's watch over what it holds. It is told when the world matrix goes
    /// from fresh to stale, so once per change until localToWorldMatrix() is read again: an
    /// observer reads it after each call to hear of the next change.
    void SetObserver(Observer* observer) { observer_ = observer; }
    Observer* observer() const { return observer_; }

private:
    friend class Scene;
    friend class GameObject;
    void DetachFromParent();
    // The world matrix is stale from now on, here and below. A stale transform's children are all
    // stale too (a child's matrix is made from its parent's), so marking stops at one that is.
    void Touch();
    void ReportMove();   // writes to every log watching this transform
    // The tree below this transform changed shape: its revision and every parent's move on.
    void NoteTreeChanged();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint32_t treeRevision_ = 0;
    static constexpr uint32_t kNoSleepSlot = 0xFFFFFFFFu;
    uint32_t sleepSlot_ = kNoSleepSlot;   // the scene's slot of the behaviours asleep until it moves
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{1};
    mutable bool worldStale_ = true;
    struct MoveWatch {
        std::shared_ptr<MoveLog> log;
        uint32_t tag;
    };
    std::vector<MoveWatch> watches_;
    Observer* observer_ = nullptr;
};

}  // namespace engine
