#include "platform/physics/BulletPhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/physics/BulletAllocator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SplitBroadphase.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

namespace {

#if __has_include(<memory_resource>)
/// Where the world's maps take their nodes from: freed nodes go back to it for the next insert.
using NodePool = std::pmr::unsynchronized_pool_resource;
template <typename K, typename V>
using PooledMap = std::pmr::unordered_map<K, V>;
#else
// The web build's C++ library has no <memory_resource>: there the maps allocate as usual.
struct NodePool {};
template <typename K, typename V>
struct PooledMap : std::unordered_map<K, V> {
    explicit PooledMap(NodePool*) {}
};
#endif

}  // namespace

// Design notes.
//
// Colliders and bodies are separate Bullet objects. Every collider has its own plain collision
// object, held in the broadphase only and never in the dynamics world's object list: the world
// walks that list several times per step (box refresh, island bookkeeping), which for a field of
// thousands of colliders at rest would cost more than everything else together. A Rigidbody is a
// btRigidBody in the dynamics world whose compound shape shares the shapes of the solid colliders
// on its object; those colliders' own objects then serve triggers and rays only (role Query).
//
// Nothing is looked at unless it changed. Each object with colliders has an ObjectWatch, the
// observer of its transform and the address its colliders' settings write to; a watch queues
// itself at the first change and the sync visits the queue only.
//
// The broadphase (SplitBroadphase) keeps the field's colliders, the bodies and the triggers in
// trees of their own. Field colliders never search for pairs among themselves, whether they stand
// still or are moved by game code; bodies find their pairs in Bullet's pair cache as usual.
//
// Trigger pairs take no part in Bullet's contact generation or pair cache. At every step each
// trigger asks the broadphase what lies in its box, and each candidate is answered with an exact
// yes/no test of the two shapes (sphere/box, any rotation, no margins) instead of Bullet's convex
// solvers, which compute contact points and penetration depths a trigger has no use for and cost
// several times more. The step only records the pairs; game code runs later, in DeliverTriggers.

namespace engine {

namespace {

// ---- broadphase groups ----
// Which proxies may pair at all is settled by these masks before any narrow-phase work: static
// colliders never pair with one another, bodies collide with everything solid, triggers meet every
// collider but never a body's own Bullet object (they meet its colliders' query proxies instead).
enum Group : int {
    kStatic = 1,      // a solid collider without a body: placed by its transform
    kDynamic = 2,     // a simulated body
    kKinematic = 4,   // a body placed by its transform
    kQuery = 8,       // a solid collider that is part of a body: met by triggers and rays only
    kTrigger = 16,    // a trigger collider
};
constexpr int kStaticMask = kDynamic | kTrigger;
constexpr int kDynamicMask = kStatic | kDynamic | kKinematic;
constexpr int kKinematicMask = kDynamic;
constexpr int kQueryMask = kTrigger;
constexpr int kTriggerMask = kStatic | kQuery | kTrigger;

// What a Bullet object's user pointer points at (its user index says which); user index 2 is a
// body's layer.
enum Kind : int { kColliderKind = 1, kBodyKind = 2 };

enum class Role : uint8_t { Static, Query, Trigger };

/// Shapes thinner than this (metres) are kept at this size: a box or sphere pulled down to zero
/// scale still has a well-defined support, so narrow-phase tests stay finite.
constexpr float kMinExtent = 1e-4f;
/// Bullet's usual box margin, metres; thin boxes get less (a tenth of their thinnest half extent).
constexpr float kBoxMargin = 0.04f;
/// How many entries ahead the sync loops ask for the memory they will read.
constexpr size_t kPrefetchAhead = 16;

/// Position, rotation and scale in world space, built from the chain of local values. Compared
/// byte for byte with the copy kept from the last sync: an object at rest costs one compare.
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
};
static_assert(sizeof(Pose) == 40, "Pose is compared with memcmp and must have no padding");

bool Same(const Pose& a, const Pose& b) { return std::memcmp(&a, &b, sizeof(Pose)) == 0; }

Pose WorldPose(const Transform& t) {
    Pose p{t.localPosition(), t.localRotation(), t.localScale()};
    for (const Transform* up = t.parent(); up; up = up->parent()) {
        p.position = up->localPosition() + up->localRotation() * (up->localScale() * p.position);
        p.rotation = up->localRotation() * p.rotation;
        p.scale = up->localScale() * p.scale;
    }
    return p;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Pose& p) {
    return Finite(p.position) && Finite(p.scale) && std::isfinite(p.rotation.w) && std::isfinite(p.rotation.x) &&
           std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z);
}

int SafeLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount ? layer : 0; }

btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
btQuaternion ToBt(const Quat& q) {
    const Quat n = glm::normalize(q);
    return btQuaternion(n.x, n.y, n.z, n.w);
}
Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

bool LayersMeet(int a, int b) { return (Physics::GetLayerCollisionMask(a) >> b) & 1u; }

/// The layer an object is on now, read from the object itself: a layer written by game code
/// counts from the next query without any bookkeeping.
int LayerNow(const GameObject& owner) { return SafeLayer(owner.layer); }

float SafeMass(float m) { return std::isfinite(m) ? std::max(m, 1e-4f) : 1.0f; }

/// Bullet keeps (1 - d)^dt of the speed per step; a decay of e^(-drag) per second gives d = 1 - e^(-drag).
float Damping(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond <= 0) return 0;
    return 1.0f - std::exp(-perSecond);
}

// ---- proxies ----

struct BodyProxy;
struct ObjectWatch;

/// One collider in the world: its Bullet object and shape, and what they were last built from.
/// Its address is stable (Bullet points at it).
struct ColliderProxy {
    Collider* collider = nullptr;
    SphereCollider* sphere = nullptr;   // exactly one of sphere and box is set
    BoxCollider* box = nullptr;
    uint32_t serial = 0;                // order of joining: sorts trigger pairs deterministically
    size_t slot = 0;                    // index in Local::colliders
    size_t triggerSlot = 0;             // index in Local::triggers (role Trigger, in the broadphase)
    Role role = Role::Static;
    bool warnedNonFinite = false;
    bool isTrigger = false;             // the trigger flag as last read
    bool inBroadphase = false;          // false until its inputs were finite once
    BodyProxy* body = nullptr;          // the body it is part of (role Query)
    ObjectWatch* watch = nullptr;       // the watch on its object's transform
    Pose pose;
    Vec3 center{0, 0, 0};
    Vec3 dims{0, 0, 0};                 // box: local size; sphere: (radius, 0, 0)
    std::unique_ptr<btConvexInternalShape> shape;
    btCollisionObject object;

    Vec3 LiveDims() const { return sphere ? Vec3(sphere->radius.get(), 0, 0) : box->size.get(); }
};

/// The colliders of one scene object, watching its transform: a move of the object (or of a
/// parent), or a new value in one of their fields, queues them for the next sync. What is never
/// queued is never looked at.
struct ObjectWatch final : Transform::Observer {
    Ref<GameObject> owner;
    Transform* transform = nullptr;
    std::vector<ObjectWatch*>* queue = nullptr;   // the world's list of watches to sync
    std::vector<ColliderProxy*> colliders;        // by serial
    bool queued = false;

    void TransformChanged(Transform&) override { Queue(); }
    void Queue() {
        if (queued) return;
        queued = true;
        queue->push_back(this);
    }
    /// Reads the world matrix, so that the transform tells of its next change.
    void Rearm() const { transform->localToWorldMatrix(); }
};

/// One Rigidbody in the world: a Bullet rigid body whose compound shape holds the shapes of the
/// solid colliders on the same object.
struct BodyProxy {
    Rigidbody* rb = nullptr;
    GameObject* owner = nullptr;
    Transform* transform = nullptr;
    size_t slot = 0;
    std::vector<ColliderProxy*> colliders;   // by serial
    Pose pose;                               // as last given to or taken from Bullet
    float mass = 1, drag = 0, angularDrag = 0;
    bool useGravity = true, isKinematic = false;
    int layer = 0;
    bool shapeDirty = false;
    btEmptyShape empty;                      // the one child while no collider is attached
    btCompoundShape compound{false};         // a handful of children: no inner tree
    std::unique_ptr<btRigidBody> body;
};

/// The last of `spare` (what left the world, kept for reuse), or a new one when there is none.
template <class T>
std::unique_ptr<T> TakeSpare(std::vector<std::unique_ptr<T>>& spare) {
    if (spare.empty()) return std::make_unique<T>();
    std::unique_ptr<T> taken = std::move(spare.back());
    spare.pop_back();
    return taken;
}

/// The scene object a Bullet object stands for.
const GameObject* OwnerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderKind) {
        return &static_cast<const ColliderProxy*>(o->getUserPointer())->collider->gameObject();
    }
    if (o->getUserIndex() == kBodyKind) return static_cast<const BodyProxy*>(o->getUserPointer())->owner;
    return nullptr;
}

/// A collider's layer is read from its object; a body's was taken at the step's start (user index 2).
int LayerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderKind) return LayerNow(*OwnerOf(o));
    return o->getUserIndex2();
}

/// Decides, once per new broadphase overlap, whether the pair exists at all: the group masks, then
/// no pair between two shapes of one object, nor between a body and colliders riding below it.
struct OverlapFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const GameObject* oa = OwnerOf(a);
        const GameObject* ob = OwnerOf(b);
        if (!oa || !ob || oa == ob) return false;
        if (a->getUserIndex() == kBodyKind && ob->transform().IsChildOf(oa->transform())) return false;
        if (b->getUserIndex() == kBodyKind && oa->transform().IsChildOf(ob->transform())) return false;
        return true;
    }
};

// ---- exact overlap of two collider shapes ----

bool SphereBox(const btVector3& centre, btScalar radius, const btTransform& box, const btVector3& half) {
    const btVector3 local = (centre - box.getOrigin()) * box.getBasis();   // into the box's frame
    btVector3 nearest = local;
    nearest.setMax(-half);
    nearest.setMin(half);
    return (local - nearest).length2() <= radius * radius;
}

/// Separating-axis test of two oriented boxes: the 3 + 3 face normals and the 9 edge crossings.
bool BoxBox(const btTransform& ta, const btVector3& a, const btTransform& tb, const btVector3& b) {
    const btMatrix3x3& A = ta.getBasis();
    const btMatrix3x3 R = A.transposeTimes(tb.getBasis());   // B's axes in A's frame
    const btVector3 t = (tb.getOrigin() - ta.getOrigin()) * A;
    btScalar absR[3][3];
    // The small addition keeps nearly parallel edges from producing a zero axis that passes.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(R[i][j]) + btScalar(1e-6);
    }
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::fabs(t[i]) > a[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        const btScalar tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + b[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const btScalar rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            const btScalar d = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    return true;
}

/// True when the two colliders' shapes share a point (touching counts).
bool ShapesOverlap(const ColliderProxy& p, const ColliderProxy& q) {
    const btTransform& tp = p.object.getWorldTransform();
    const btTransform& tq = q.object.getWorldTransform();
    if (p.sphere && q.sphere) {
        const btScalar r = static_cast<const btSphereShape&>(*p.shape).getRadius() +
                           static_cast<const btSphereShape&>(*q.shape).getRadius();
        return (tp.getOrigin() - tq.getOrigin()).length2() <= r * r;
    }
    if (p.sphere) {
        return SphereBox(tp.getOrigin(), static_cast<const btSphereShape&>(*p.shape).getRadius(), tq,
                         static_cast<const btBoxShape&>(*q.shape).getHalfExtentsWithMargin());
    }
    if (q.sphere) {
        return SphereBox(tq.getOrigin(), static_cast<const btSphereShape&>(*q.shape).getRadius(), tp,
                         static_cast<const btBoxShape&>(*p.shape).getHalfExtentsWithMargin());
    }
    return BoxBox(tp, static_cast<const btBoxShape&>(*p.shape).getHalfExtentsWithMargin(), tq,
                  static_cast<const btBoxShape&>(*q.shape).getHalfExtentsWithMargin());
}

struct TriggerPair {
    uint64_t key;            // trigger serial << 32 | other serial
    ColliderProxy* trigger;
    ColliderProxy* other;
};

struct TriggerEvent {
    Collider* trigger;
    Collider* other;
    bool leave;
};

void DropAlgorithm(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

/// Runs for every pair in the pair cache at every step, before the narrow phase; the cache holds
/// only pairs with a body (trigger pairs are found by query). Layers are checked here rather than
/// in the broadphase filter so that a matrix or layer change takes effect at the next step without
/// rebuilding the pair cache; a pair kept apart drops its algorithm (and its contact manifold, so
/// the solver never sees stale contacts).
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!LayersMeet(LayerOf(a), LayerOf(b))) {
        DropAlgorithm(pair, dispatcher);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

/// Bullet's discrete world, but sleeping bodies skip damping and motion prediction: Bullet runs both
/// for every body at every step, asleep or not, and a field of resting bodies makes that the
/// largest cost of a step. A sleeping body has no velocity to damp and stays where it is; it is
/// predicted again from the step it wakes.
struct DynamicsWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

}  // namespace

// ---- the world ----

struct BulletPhysicsWorld::Local {
    OverlapFilter filter;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    SplitBroadphase broadphase{kDynamic | kKinematic, kTrigger, kRestSteps};
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // The maps' nodes come from a pool and go back to it: the colliders of a thing put back, or a
    // pull's body, take the nodes of those that left before them instead of new allocations.
    NodePool nodes;
    std::vector<std::unique_ptr<ColliderProxy>> colliders;   // by slot
    std::vector<std::unique_ptr<ColliderProxy>> spareSpheres, spareBoxes;   // left the world, kept for reuse
    PooledMap<const Collider*, ColliderProxy*> colliderOf{&nodes};
    PooledMap<const GameObject*, std::unique_ptr<ObjectWatch>> watchOn{&nodes};
    std::vector<ObjectWatch*> queued;                        // watches to sync, in the order they asked
    std::vector<std::unique_ptr<ObjectWatch>> retired;       // emptied while queued: kept until the sync
    std::vector<std::unique_ptr<ObjectWatch>> spareWatches;  // emptied, for the next object to join
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    PooledMap<const GameObject*, BodyProxy*> bodyOn{&nodes};
    std::vector<Rigidbody*> goneBodies;                      // scratch for SyncBodies
    std::vector<ColliderProxy*> leavingBody;                 // scratch for RemoveBody
    std::vector<std::unique_ptr<BodyProxy>> spareBodies;     // left the world, kept for reuse
    uint32_t nextSerial = 1;
    uint32_t settingsRevision = 0;
    Vec3 gravity{0, -9.81f, 0};

    std::vector<ColliderProxy*> triggers;    // trigger proxies in the broadphase, in no set order
    std::vector<TriggerPair> found;          // scratch for FindTriggerPairs
    std::vector<TriggerPair> pairs;          // overlapping at the last step, sorted by key
    std::vector<TriggerEvent> gathered;      // leaves and stays of the last step, not yet delivered
    std::vector<TriggerEvent> pendingLeaves; // pairs ended by a collider leaving the world
    std::vector<TriggerEvent> delivering;    // scratch for DeliverAll
    // The TriggerReceivers among a trigger owner's behaviours, found once and kept while the owner's
    // behaviours stay the same (their creation orders, which no two behaviours share).
    struct Receivers {
        std::vector<uint64_t> order;
        std::vector<std::pair<Behaviour*, TriggerReceiver*>> list;
    };
    std::unordered_map<const GameObject*, Receivers> receiversByOwner;   // an entry goes with its collider (Release)

    Local() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&NearCallback);
        // Only awake bodies are in the world's object list; colliders are refreshed one by one
        // as the sync finds them moved.
        world.setForceUpdateAllAabbs(false);
        ApplySettings();
    }

    ~Local() {
        // Drop every pair in one pass first: removing an object otherwise searches all pairs.
        btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
        btBroadphasePairArray& all = cache->getOverlappingPairArray();
        while (all.size() > 0) {
            btBroadphasePair& last = all[all.size() - 1];
            cache->removeOverlappingPair(last.m_pProxy0, last.m_pProxy1, &dispatcher);
        }
        for (auto& b : bodies) world.removeRigidBody(b->body.get());
        for (auto& c : colliders) ExtractObject(*c);
        // A scene torn down before its world frees its objects without callbacks, so only the
        // transforms of objects still alive are told to stop reporting here.
        for (auto& [owner, watch] : watchOn) {
            if (GameObject* o = watch->owner.Get()) o->transform().SetObserver(nullptr);
        }
    }

    // ---- settings ----

    void ApplySettings() {
        settingsRevision = Physics::settingsRevision();
        const Vec3 g = Physics::gravity();
        if (g == gravity && world.getGravity() == ToBt(g)) return;
        gravity = g;
        world.setGravity(ToBt(g));
        for (auto& b : bodies) ApplyGravity(*b);
    }

    void ApplyGravity(BodyProxy& b) {
        b.body->setGravity(b.useGravity && !b.isKinematic ? ToBt(gravity) : btVector3(0, 0, 0));
        b.body->activate();
    }

    // ---- colliders ----

    static void GroupOf(Role role, int& group, int& mask) {
        switch (role) {
            case Role::Static: group = kStatic; mask = kStaticMask; break;
            case Role::Query: group = kQuery; mask = kQueryMask; break;
            case Role::Trigger: group = kTrigger; mask = kTriggerMask; break;
        }
    }

    Role RoleFor(const ColliderProxy& p, bool isTrigger) const {
        if (isTrigger) return Role::Trigger;
        return bodyOn.count(&p.collider->gameObject()) ? Role::Query : Role::Static;
    }

    /// Flags for a role. Static and query proxies are marked asleep, so that a sleeping body
    /// resting on one costs no narrow phase.
    static void ConfigureObject(ColliderProxy& p) {
        btCollisionObject& o = p.object;
        int flags = o.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        switch (p.role) {
            case Role::Static:
                flags |= btCollisionObject::CF_STATIC_OBJECT;
                o.forceActivationState(ISLAND_SLEEPING);
                break;
            case Role::Query:
                flags |= btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
                o.forceActivationState(ISLAND_SLEEPING);
                break;
            case Role::Trigger:
                flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
                o.forceActivationState(DISABLE_DEACTIVATION);
                break;
        }
        o.setCollisionFlags(flags);
    }

    /// Puts the proxy into the broadphase (and only there: see the design notes).
    void InsertObject(ColliderProxy& p) {
        bool& inBroadphase = p.inBroadphase;
        if (inBroadphase) return;
        int group = 0, mask = 0;
        GroupOf(p.role, group, mask);
        // The box with the contact padding Bullet gives its own objects (updateSingleAabb), so
        // that the first refresh of an unmoved collider finds it where it was put.
        btVector3 lo, hi;
        p.shape->getAabb(p.object.getWorldTransform(), lo, hi);
        const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        p.object.setBroadphaseHandle(
            broadphase.createProxy(lo - pad, hi + pad, p.shape->getShapeType(), &p.object, group, mask, &dispatcher));
        inBroadphase = true;
        if (p.role == Role::Trigger) {
            p.triggerSlot = triggers.size();
            triggers.push_back(&p);
        }
    }

    void ExtractObject(ColliderProxy& p) {
        bool& inBroadphase = p.inBroadphase;
        if (!inBroadphase) return;
        btBroadphaseProxy* handle = p.object.getBroadphaseHandle();
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(handle, &dispatcher);
        broadphase.destroyProxy(handle, &dispatcher);
        p.object.setBroadphaseHandle(nullptr);
        inBroadphase = false;
        if (p.role == Role::Trigger) {
            triggers[p.triggerSlot] = triggers.back();
            triggers[p.triggerSlot]->triggerSlot = p.triggerSlot;
            triggers.pop_back();
        }
    }

    /// Sets the shape's size from the collider's fields and its object's scale.
    static void Resize(ColliderProxy& p) {
        const Vec3 s = glm::abs(p.pose.scale);
        if (p.sphere) {
            const float r = std::max(std::fabs(p.dims.x) * std::max({s.x, s.y, s.z}), kMinExtent);
            static_cast<btSphereShape*>(p.shape.get())->setUnscaledRadius(r);
        } else {
            const Vec3 half = glm::max(glm::abs(p.dims * s * 0.5f), Vec3(kMinExtent));
            const float margin = std::min(kBoxMargin, 0.1f * std::min({half.x, half.y, half.z}));
            // The box keeps its margin inside: outer half extents stay exactly `half`.
            p.shape->setMargin(margin);
            p.shape->setImplicitShapeDimensions(ToBt(half) - btVector3(margin, margin, margin));
        }
    }

    /// Moves the Bullet object to the collider's world place: the scaled centre, the object's rotation.
    void Place(ColliderProxy& p) {
        const Pose& q = p.pose;
        const btTransform t(ToBt(q.rotation), ToBt(q.position + q.rotation * (q.scale * p.center)));
        p.object.setWorldTransform(t);
        p.object.setInterpolationWorldTransform(t);
        if (p.inBroadphase) world.updateSingleAabb(&p.object);
    }

    /// False (logged once per collider) when the transform, size or centre is not finite.
    static bool Usable(ColliderProxy& p, const Pose& pose, const Vec3& center, const Vec3& dims) {
        if (Finite(pose) && Finite(center) && Finite(dims)) return true;
        if (!p.warnedNonFinite) {
            p.warnedNonFinite = true;
            Log::Warning("physics: collider on '" + p.collider->gameObject().name +
                         "' has a non-finite transform, size or centre; it keeps its last usable place "
                         "(meeting nothing if it never had one)");
        }
        return false;
    }

    void Add(Collider& c) {
        if (colliderOf.count(&c)) return;
        auto* sphere = dynamic_cast<SphereCollider*>(&c);
        auto* box = sphere ? nullptr : dynamic_cast<BoxCollider*>(&c);
        if (!sphere && !box) return;   // a shape this world does not know: nothing to collide
        auto& spare = sphere ? spareSpheres : spareBoxes;
        std::unique_ptr<ColliderProxy> owned = TakeSpare(spare);
        ColliderProxy& p = *owned;
        p.collider = &c;
        p.sphere = sphere;
        p.box = box;
        p.isTrigger = c.isTrigger;
        p.pose = WorldPose(c.transform());
        p.center = c.center;
        p.dims = p.LiveDims();
        // A collider whose transform or size is not finite stays out of the broadphase (it meets
        // nothing) until the sync finds it finite.
        if (!Usable(p, p.pose, p.center, p.dims)) {
            p.pose = Pose{};
            p.center = Vec3(0);
            p.dims = p.sphere ? Vec3(0.5f, 0, 0) : Vec3(1);
        }
        p.serial = nextSerial++;
        if (!p.shape && p.sphere) {
            p.shape = std::make_unique<btSphereShape>(0.5f);
        } else if (!p.shape) {
            p.shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        }
        Resize(p);   // sets everything of a shape taken from a proxy that left
        p.object.setCollisionShape(p.shape.get());
        p.object.setUserPointer(&p);
        p.object.setUserIndex(kColliderKind);
        Place(p);
        p.role = RoleFor(p, p.isTrigger);
        ConfigureObject(p);
        p.slot = colliders.size();
        colliders.push_back(std::move(owned));
        colliderOf[&c] = &p;
        // It enters the broadphase at the next sync, which every query waits for: by then the
        // fields and place its builder gives it right after it joins are in, so it goes straight
        // to where it will stay.
        Watch(p);
        p.watch->Queue();
        if (p.role == Role::Query) Attach(p, *bodyOn[&c.gameObject()]);
    }

    /// Puts the collider under the watch of its object's transform (made with the first collider).
    void Watch(ColliderProxy& p) {
        GameObject& owner = p.collider->gameObject();
        std::unique_ptr<ObjectWatch>& slot = watchOn[&owner];
        if (!slot) {
            slot = TakeSpare(spareWatches);
            slot->owner = &owner;
            slot->transform = &owner.transform();
            slot->queue = &queued;
            slot->transform->SetObserver(slot.get());
        }
        p.watch = slot.get();
        p.watch->colliders.push_back(&p);   // serials only grow: the list stays in serial order
        p.watch->Rearm();
    }

    void Unwatch(ColliderProxy& p) {
        ObjectWatch& w = *p.watch;
        p.watch = nullptr;
        w.colliders.erase(std::remove(w.colliders.begin(), w.colliders.end(), &p), w.colliders.end());
        if (!w.colliders.empty()) return;
        if (w.transform->observer() == &w) w.transform->SetObserver(nullptr);
        auto it = watchOn.find(&p.collider->gameObject());
        // A queued watch stays in the queue, empty, until the next sync passes over it.
        if (w.queued) {
            retired.push_back(std::move(it->second));
        } else {
            Spare(std::move(it->second));
        }
        watchOn.erase(it);
    }

    /// Keeps an emptied watch (and the room of its list) for the next object to join.
    void Spare(std::unique_ptr<ObjectWatch> w) {
        w->owner.Reset();
        w->transform = nullptr;
        w->colliders.clear();
        w->queued = false;
        spareWatches.push_back(std::move(w));
    }

    /// Ends every trigger pair that names `p`: each becomes a leave for the next delivery.
    void EndPairsOf(const ColliderProxy& p) {
        auto named = [&](const TriggerPair& tp) { return tp.trigger == &p || tp.other == &p; };
        for (const TriggerPair& tp : pairs) {
            if (named(tp)) pendingLeaves.push_back({tp.trigger->collider, tp.other->collider, true});
        }
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(), named), pairs.end());
    }

    void Remove(Collider& c) {
        auto it = colliderOf.find(&c);
        if (it == colliderOf.end()) return;
        ColliderProxy& p = *it->second;
        EndPairsOf(p);
        if (p.body) Detach(p);
        ExtractObject(p);
        Unwatch(p);
        colliderOf.erase(it);
        const size_t slot = p.slot;
        std::unique_ptr<ColliderProxy> gone = std::move(colliders[slot]);
        if (slot + 1 != colliders.size()) {
            colliders[slot] = std::move(colliders.back());
            colliders[slot]->slot = slot;
        }
        colliders.pop_back();
        Recycle(std::move(gone));
    }

    /// Keeps a proxy that left the world, made new in its room with its shape, for the next
    /// collider of its kind (a thing put back takes the proxies its colliders left).
    void Recycle(std::unique_ptr<ColliderProxy> gone) {
        const bool sphere = gone->sphere != nullptr;
        std::unique_ptr<btConvexInternalShape> shape = std::move(gone->shape);
        std::destroy_at(gone.get());
        std::construct_at(gone.get());
        gone->shape = std::move(shape);
        (sphere ? spareSpheres : spareBoxes).push_back(std::move(gone));
    }

    /// A field of the collider has a new value: its object is synced at the next step.
    void Changed(const Collider& c) {
        if (auto it = colliderOf.find(&c); it != colliderOf.end()) it->second->watch->Queue();
    }

    /// Gives the proxy the role its trigger flag and its object now call for, re-inserting it into
    /// the broadphase when the role changes (its pairs are then found anew).
    void UpdateRole(ColliderProxy& p) {
        const Role role = RoleFor(p, p.isTrigger);
        if (role == p.role) return;
        if (p.body) Detach(p);
        const bool inserted = p.inBroadphase;
        ExtractObject(p);
        p.role = role;
        ConfigureObject(p);
        if (inserted) InsertObject(p);
        if (role == Role::Query) Attach(p, *bodyOn[&p.collider->gameObject()]);
    }

    /// Brings the colliders of every queued object up to date with their fields and transform, in
    /// the order the objects asked.
    void SyncColliders() {
        for (size_t i = 0; i < queued.size(); ++i) {
            ObjectWatch& w = *queued[i];
            w.queued = false;
            if (w.colliders.empty()) continue;   // retired: its object may be gone
            for (ColliderProxy* p : w.colliders) Sync(*p);
            w.Rearm();
        }
        queued.clear();
        for (std::unique_ptr<ObjectWatch>& w : retired) Spare(std::move(w));
        retired.clear();
    }

    void Sync(ColliderProxy& p) {
        const Collider& c = *p.collider;
        const Pose pose = WorldPose(c.transform());
        const Vec3 center = c.center;
        const Vec3 dims = p.LiveDims();
        if (c.isTrigger != p.isTrigger) {
            p.isTrigger = c.isTrigger;
            UpdateRole(p);
        }
        if (!Usable(p, pose, center, dims)) return;
        const bool resized = dims != p.dims || pose.scale != p.pose.scale;
        const bool shapeChanged = resized || center != p.center;
        const bool moved = shapeChanged || !Same(pose, p.pose) || !p.inBroadphase;
        p.pose = pose;
        p.center = center;
        p.dims = dims;
        if (resized) Resize(p);
        if (moved) Place(p);
        if (!p.inBroadphase) InsertObject(p);
        if (p.body && shapeChanged) p.body->shapeDirty = true;
    }

    // ---- bodies ----

    static void BodyGroupOf(const BodyProxy& b, int& group, int& mask) {
        group = b.isKinematic ? kKinematic : kDynamic;
        mask = b.isKinematic ? kKinematicMask : kDynamicMask;
    }

    void Attach(ColliderProxy& p, BodyProxy& b) {
        p.body = &b;
        auto at = std::lower_bound(b.colliders.begin(), b.colliders.end(), &p,
                                   [](const ColliderProxy* x, const ColliderProxy* y) { return x->serial < y->serial; });
        b.colliders.insert(at, &p);
        RefreshShape(b);
    }

    void Detach(ColliderProxy& p) {
        BodyProxy& b = *p.body;
        p.body = nullptr;
        b.colliders.erase(std::remove(b.colliders.begin(), b.colliders.end(), &p), b.colliders.end());
        RefreshShape(b);
    }

    /// Rebuilds the compound from the attached colliders and refreshes mass, inertia and box.
    void RefreshShape(BodyProxy& b) {
        b.shapeDirty = false;
        btCompoundShape& cs = b.compound;
        while (cs.getNumChildShapes() > 0) cs.removeChildShapeByIndex(cs.getNumChildShapes() - 1);
        if (b.colliders.empty()) {
            cs.addChildShape(btTransform::getIdentity(), &b.empty);
        } else {
            for (ColliderProxy* p : b.colliders) {
                const btTransform local(btQuaternion::getIdentity(), ToBt(p->pose.scale * p->center));
                cs.addChildShape(local, p->shape.get());
            }
        }
        ApplyMass(b);
        if (b.body->isInWorld()) world.updateSingleAabb(b.body.get());
        b.body->activate();
    }

    void ApplyMass(BodyProxy& b) {
        btRigidBody& body = *b.body;
        if (b.isKinematic) {
            body.setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (b.colliders.size() == 1) {
                b.colliders.front()->shape->calculateLocalInertia(b.mass, inertia);
            } else if (b.colliders.empty()) {
                inertia.setValue(0.1f * b.mass, 0.1f * b.mass, 0.1f * b.mass);   // a ball of 0.5 m
            } else {
                b.compound.calculateLocalInertia(b.mass, inertia);
            }
            // A shape pulled down to nothing must not spin without bound.
            const btScalar floor = 1e-4f * b.mass;
            inertia.setMax(btVector3(floor, floor, floor));
            body.setMassProps(b.mass, inertia);
        }
        body.updateInertiaTensor();
        ApplyGravity(b);
    }

    /// Applies the kinematic flag (re-inserting the body with its new group) and everything else.
    void Configure(BodyProxy& b) {
        btRigidBody& body = *b.body;
        if (body.isInWorld()) world.removeRigidBody(&body);
        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (b.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.forceActivationState(b.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body.setDamping(Damping(b.drag), Damping(b.angularDrag));
        if (b.isKinematic) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        ApplyMass(b);
        int group = 0, mask = 0;
        BodyGroupOf(b, group, mask);
        world.addRigidBody(&body, group, mask);
    }

    void PlaceBody(BodyProxy& b, bool teleport) {
        const btTransform t(ToBt(b.pose.rotation), ToBt(b.pose.position));
        b.body->setWorldTransform(t);
        // A kinematic body keeps its previous place as the interpolation transform: Bullet derives
        // its velocity from the two, which is what pushes simulated bodies along.
        if (teleport) b.body->setInterpolationWorldTransform(t);
        if (b.body->isInWorld()) world.updateSingleAabb(b.body.get());
    }

    static void ReadSettings(BodyProxy& b) {
        const Rigidbody& rb = *b.rb;
        b.mass = SafeMass(rb.mass);
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        b.useGravity = rb.useGravity;
        b.isKinematic = rb.isKinematic;
        b.layer = SafeLayer(rb.gameObject().layer);
    }

    void AddBody(Rigidbody& rb) {
        GameObject& owner = rb.gameObject();
        if (auto it = bodyOn.find(&owner); it != bodyOn.end()) {
            if (it->second->rb != &rb) Log::Warning("physics: '" + owner.name + "' has a second Rigidbody; it is ignored");
            return;
        }
        std::unique_ptr<BodyProxy> owned = TakeSpare(spareBodies);
        BodyProxy& b = *owned;
        b.rb = &rb;
        b.owner = &owner;
        b.transform = &owner.transform();
        ReadSettings(b);
        const Pose pose = WorldPose(*b.transform);
        if (Finite(pose)) b.pose = pose;
        b.compound.addChildShape(btTransform::getIdentity(), &b.empty);
        btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, &b.compound, btVector3(1, 1, 1));
        info.m_friction = 0.6f;
        if (b.body) {
            // A body that left before: made new in its own room.
            std::destroy_at(b.body.get());
            new (b.body.get()) btRigidBody(info);
        } else {
            b.body = std::make_unique<btRigidBody>(info);
        }
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBodyKind);
        b.body->setUserIndex2(b.layer);
        PlaceBody(b, true);
        b.slot = bodies.size();
        bodies.push_back(std::move(owned));
        bodyOn[&owner] = &b;
        Configure(b);
        Rigidbody::State& s = rb.state_;
        s.sleeping = false;
        if (!b.isKinematic) {
            if (Finite(s.velocity)) b.body->setLinearVelocity(ToBt(s.velocity));
            if (Finite(s.angularVelocity)) b.body->setAngularVelocity(ToBt(s.angularVelocity));
        }
        s.velocitySet = s.angularVelocitySet = false;
        // The solid colliders already on the object become part of the body.
        for (const auto& behaviour : owner.behaviours()) {
            auto* c = dynamic_cast<Collider*>(behaviour.get());
            if (!c) continue;
            if (auto pc = colliderOf.find(c); pc != colliderOf.end()) UpdateRole(*pc->second);
        }
    }

    void RemoveBody(Rigidbody& rb) {
        auto it = bodyOn.find(&rb.gameObject());
        if (it == bodyOn.end() || it->second->rb != &rb) return;
        BodyProxy& b = *it->second;
        world.removeRigidBody(b.body.get());
        bodyOn.erase(it);
        // Its colliders stay where the body left them, as static colliders.
        leavingBody.assign(b.colliders.begin(), b.colliders.end());
        for (ColliderProxy* p : leavingBody) UpdateRole(*p);
        leavingBody.clear();
        const size_t slot = b.slot;
        std::unique_ptr<BodyProxy> gone = std::move(bodies[slot]);
        if (slot + 1 != bodies.size()) {
            bodies[slot] = std::move(bodies.back());
            bodies[slot]->slot = slot;
        }
        bodies.pop_back();
        SpareBody(std::move(gone));
    }

    /// Keeps a body that left the world for the next one to join: its settings back to a new
    /// body's, its compound emptied (the room of its list kept), its Bullet body remade at reuse.
    void SpareBody(std::unique_ptr<BodyProxy> b) {
        btCompoundShape& cs = b->compound;
        while (cs.getNumChildShapes() > 0) cs.removeChildShapeByIndex(cs.getNumChildShapes() - 1);
        cs.recalculateLocalAabb();
        b->rb = nullptr;
        b->owner = nullptr;
        b->transform = nullptr;
        b->slot = 0;
        b->colliders.clear();
        b->pose = Pose{};
        b->mass = 1, b->drag = 0, b->angularDrag = 0;
        b->useGravity = true, b->isKinematic = false;
        b->layer = 0;
        b->shapeDirty = false;
        spareBodies.push_back(std::move(b));
    }

    void SyncBodies() {
        goneBodies.clear();
        for (size_t i = 0; i < bodies.size(); ++i) {
            if (i + kPrefetchAhead < bodies.size()) {
                const BodyProxy& ahead = *bodies[i + kPrefetchAhead];
                __builtin_prefetch(ahead.rb);
                __builtin_prefetch(&ahead.transform->localPosition());
                __builtin_prefetch(ahead.body.get());
            }
            if (i + 2 * kPrefetchAhead < bodies.size()) __builtin_prefetch(bodies[i + 2 * kPrefetchAhead].get());
            BodyProxy& b = *bodies[i];
            Rigidbody& rb = *b.rb;
            // Destroyed this frame: its OnDisable comes at the end of the frame, but it stops now.
            if (!rb.IsAlive()) {
                goneBodies.push_back(&rb);
                continue;
            }
            if (SafeMass(rb.mass) != b.mass || rb.isKinematic != b.isKinematic) {
                ReadSettings(b);
                Configure(b);
            } else {
                if (rb.useGravity != b.useGravity) {
                    b.useGravity = rb.useGravity;
                    ApplyGravity(b);
                }
                if (rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
                    b.drag = rb.drag;
                    b.angularDrag = rb.angularDrag;
                    b.body->setDamping(Damping(b.drag), Damping(b.angularDrag));
                }
            }
            const int layer = SafeLayer(rb.gameObject().layer);
            if (layer != b.layer) {
                b.layer = layer;
                b.body->setUserIndex2(layer);
                b.body->activate();
            }
            if (b.shapeDirty) RefreshShape(b);
            const Pose pose = WorldPose(*b.transform);
            if (!Same(pose, b.pose) && Finite(pose)) {
                b.pose = pose;
                PlaceBody(b, !b.isKinematic);
                b.body->activate();
            }
            Rigidbody::State& s = rb.state_;
            if (!b.isKinematic) {
                if (s.velocitySet && Finite(s.velocity)) {
                    b.body->setLinearVelocity(ToBt(s.velocity));
                    b.body->activate();
                }
                if (s.angularVelocitySet && Finite(s.angularVelocity)) {
                    b.body->setAngularVelocity(ToBt(s.angularVelocity));
                    b.body->activate();
                }
                if (s.force != Vec3(0) && Finite(s.force)) {
                    b.body->applyCentralForce(ToBt(s.force));
                    b.body->activate();
                }
                if (s.wakeRequested) b.body->activate(true);
            }
            s.velocitySet = s.angularVelocitySet = s.wakeRequested = false;
            s.force = Vec3(0);
        }
        for (Rigidbody* rb : goneBodies) RemoveBody(*rb);
    }

    /// Awake simulated bodies hand their new place to their transforms.
    void WriteBack() {
        for (auto& owned : bodies) {
            BodyProxy& b = *owned;
            Rigidbody::State& s = b.rb->state_;
            btRigidBody& body = *b.body;
            if (!b.isKinematic && !body.isActive()) {
                if (!s.sleeping) {
                    s.sleeping = true;
                    s.velocity = s.angularVelocity = Vec3(0);
                }
                continue;
            }
            s.sleeping = false;
            s.velocity = ToVec(body.getLinearVelocity());
            s.angularVelocity = ToVec(body.getAngularVelocity());
            if (b.isKinematic) continue;
            const btTransform& t = body.getWorldTransform();
            b.transform->SetPosition(ToVec(t.getOrigin()));
            b.transform->SetRotation(ToQuat(t.getRotation()));
            b.pose = WorldPose(*b.transform);
        }
    }

    // ---- triggers ----

    /// Every trigger asks the broadphase what lies in its box; each candidate is kept when it may
    /// meet the trigger (the group masks and owners of the broadphase filter, the layer matrix) and
    /// the two shapes truly overlap.
    void FindTriggerPairs() {
        found.clear();
        for (ColliderProxy* t : triggers) {
            btBroadphaseProxy* self = t->object.getBroadphaseHandle();
            const int layer = LayerNow(t->collider->gameObject());
            broadphase.Query(self->m_aabbMin, self->m_aabbMax, kTriggerMask, [&](btBroadphaseProxy* other) {
                if (other == self || !filter.needBroadphaseCollision(self, other)) return;
                // Only colliders' proxies carry the groups a trigger's mask names.
                auto* q = static_cast<ColliderProxy*>(static_cast<btCollisionObject*>(other->m_clientObject)->getUserPointer());
                if (!LayersMeet(layer, LayerNow(q->collider->gameObject())) || !ShapesOverlap(*t, *q)) return;
                found.push_back({uint64_t(t->serial) << 32 | q->serial, t, q});
            });
        }
    }

    /// Turns the pairs found in this step into stays, and the pairs of the last step not found
    /// again into leaves.
    void GatherTriggers() {
        std::sort(found.begin(), found.end(), [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
        found.erase(std::unique(found.begin(), found.end(), [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
                    found.end());
        size_t j = 0;
        for (const TriggerPair& old : pairs) {
            while (j < found.size() && found[j].key < old.key) ++j;
            if (j < found.size() && found[j].key == old.key) continue;
            gathered.push_back({old.trigger->collider, old.other->collider, true});
        }
        for (const TriggerPair& tp : found) gathered.push_back({tp.trigger->collider, tp.other->collider, false});
        pairs.swap(found);
        found.clear();
    }

    /// Hands one stay or leave to the receivers on the trigger's object. A stay is dropped once
    /// either collider is no longer active and enabled (destroyed included): that pair's leave
    /// follows from the collider leaving the world.
    void Deliver(const TriggerEvent& e) {
        auto live = [](const Collider& c) { return c.isActiveAndEnabled(); };
        if (!e.leave && (!live(*e.trigger) || !live(*e.other))) return;
        const std::vector<std::pair<Behaviour*, TriggerReceiver*>>& receivers = ReceiversOn(e.trigger->gameObject());
        // By index over the list found, which no callback changes (entries go only as colliders are
        // released, after the frame): a behaviour added by a callback hears from the next event on.
        for (size_t i = 0, count = receivers.size(); i < count; ++i) {
            const auto [b, receiver] = receivers[i];
            if (!e.leave && (!live(*e.trigger) || !live(*e.other))) return;
            if (!b->IsAlive() || !b->enableDelivered()) continue;
            if (e.leave) {
                receiver->OnTriggerExit(*e.other);
            } else {
                receiver->OnTriggerStay(*e.other);
            }
        }
    }

    /// The receivers among `owner`'s behaviours, found again only when its behaviours changed.
    const std::vector<std::pair<Behaviour*, TriggerReceiver*>>& ReceiversOn(const GameObject& owner) {
        Receivers& r = receiversByOwner[&owner];
        const auto& list = owner.behaviours();
        bool same = r.order.size() == list.size();
        for (size_t i = 0; same && i < list.size(); ++i) same = r.order[i] == list[i]->creationOrder();
        if (same) return r.list;
        r.order.clear();
        r.list.clear();
        for (const auto& b : list) {
            r.order.push_back(b->creationOrder());
            if (auto* receiver = dynamic_cast<TriggerReceiver*>(b.get())) r.list.push_back({b.get(), receiver});
        }
        return r.list;
    }

    void DeliverAll() {
        // Leaves of colliders that left the world come first, then this step's leaves and stays.
        delivering.clear();
        delivering.swap(pendingLeaves);
        delivering.insert(delivering.end(), gathered.begin(), gathered.end());
        gathered.clear();
        for (const TriggerEvent& e : delivering) Deliver(e);
        // Leaves caused by these callbacks (a collider disabled in a stay) follow in this delivery.
        for (int round = 0; round < 4 && !pendingLeaves.empty(); ++round) {
            delivering.clear();
            delivering.swap(pendingLeaves);
            for (const TriggerEvent& e : delivering) Deliver(e);
        }
        delivering.clear();
    }

    /// The collider is about to be released: deliver the leaves that name it while it still exists.
    void Release(Collider& c) {
        Remove(c);
        std::vector<TriggerEvent> now;
        auto named = [&](const TriggerEvent& e) { return e.trigger == &c || e.other == &c; };
        for (const TriggerEvent& e : pendingLeaves) {
            if (named(e)) now.push_back(e);
        }
        if (!now.empty()) {
            pendingLeaves.erase(std::remove_if(pendingLeaves.begin(), pendingLeaves.end(), named), pendingLeaves.end());
            for (const TriggerEvent& e : now) Deliver(e);
        }
        receiversByOwner.erase(&c.gameObject());
    }

    // ---- rays ----

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask) {
        if (!Finite(ray.origin) || !Finite(ray.direction) || !(maxDistance > 0)) return false;
        const float len = glm::length(ray.direction);
        if (!(len > 1e-12f)) return false;
        const Vec3 dir = ray.direction / len;
        // An endless ray reaches far past any arena; Bullet needs an end point.
        const float reach = std::min(maxDistance, 1e6f);
        SyncColliders();
        struct Nearest final : btCollisionWorld::ClosestRayResultCallback {
            uint32_t mask;
            Nearest(const btVector3& from, const btVector3& to, uint32_t m) : ClosestRayResultCallback(from, to), mask(m) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (o->getUserIndex() != kColliderKind) return false;
                const auto* p = static_cast<const ColliderProxy*>(o->getUserPointer());
                return p->role != Role::Trigger && p->collider->IsAlive() && ((mask >> LayerOf(o)) & 1u);
            }
        };
        const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * reach);
        Nearest cb(from, to, static_cast<uint32_t>(layerMask));
        cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world.rayTest(from, to, cb);
        if (!cb.hasHit() || !cb.m_collisionObject) return false;
        const auto* p = static_cast<const ColliderProxy*>(cb.m_collisionObject->getUserPointer());
        hit.collider = p->collider;
        hit.point = ToVec(cb.m_hitPointWorld);
        const Vec3 normal = ToVec(cb.m_hitNormalWorld);
        hit.normal = glm::length(normal) > 0 ? glm::normalize(normal) : Vec3(0, 1, 0);
        hit.distance = cb.m_closestHitFraction * reach;
        return true;
    }

    // ---- the step ----

    void Step(float dt) {
        if (settingsRevision != Physics::settingsRevision()) ApplySettings();
        SyncColliders();
        SyncBodies();
        // Collider proxies stand where the sync put them until the next sync: their pairs are the
        // same before and after the bodies move.
        FindTriggerPairs();
        if (dt > 0 && std::isfinite(dt)) {
            world.stepSimulation(dt, 0);
        } else {
            world.performDiscreteCollisionDetection();
        }
        WriteBack();
        GatherTriggers();
    }
};

// ---- public face ----

// Bullet's allocations go through the kept lists from the first world on.
BulletPhysicsWorld::BulletPhysicsWorld()
    : local_([] {
          BulletAllocator::Install();
          return std::make_unique<Local>();
      }()) {
    Scene* scene = Scene::Current();
    if (!scene) return;
    // Colliders and bodies that became active before this world was installed.
    for (Collider* c : scene->FindObjectsOfType<Collider>()) {
        if (c->isActiveAndEnabled()) local_->Add(*c);
    }
    for (Rigidbody* rb : scene->FindObjectsOfType<Rigidbody>()) {
        if (rb->isActiveAndEnabled()) local_->AddBody(*rb);
    }
}

BulletPhysicsWorld::~BulletPhysicsWorld() = default;

void BulletPhysicsWorld::Step(Scene&, float dt) { local_->Step(dt); }
void BulletPhysicsWorld::DeliverTriggers(Scene&) { local_->DeliverAll(); }
bool BulletPhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask) {
    return local_->Raycast(ray, maxDistance, hit, layerMask);
}

void BulletPhysicsWorld::AddCollider(Collider& collider) { local_->Add(collider); }
void BulletPhysicsWorld::RemoveCollider(Collider& collider) { local_->Remove(collider); }
void BulletPhysicsWorld::ReleaseCollider(Collider& collider) { local_->Release(collider); }
void BulletPhysicsWorld::ColliderChanged(Collider& collider) { local_->Changed(collider); }
void BulletPhysicsWorld::AddBody(Rigidbody& body) { local_->AddBody(body); }
void BulletPhysicsWorld::RemoveBody(Rigidbody& body) { local_->RemoveBody(body); }

size_t BulletPhysicsWorld::colliderCount() const { return local_->colliders.size(); }
size_t BulletPhysicsWorld::bodyCount() const { return local_->bodies.size(); }
size_t BulletPhysicsWorld::triggerPairCount() const { return local_->pairs.size(); }
size_t BulletPhysicsWorld::movingColliderCount() const { return static_cast<size_t>(local_->broadphase.movingFieldCount()); }

}  // namespace engine
