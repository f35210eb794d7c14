#include "match/OccluderFade.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialState.h"
#include "platform/scene/Scene.h"

using engine::Vec3;

namespace {

constexpr float kFlat = 0.3f;   // metres: boxes lower than this (ground, roads, decals) never fade

constexpr float kSampleSpacing = 0.25f;   // metres between the points a cone is tested at

}  // namespace

bool OccluderFade::SegmentNearBox(const Vec3& a, const Vec3& b, const Vec3& low, const Vec3& high, float radius) {
    // Slabs: the part of the segment inside each grown axis band, intersected.
    const Vec3 lo = low - Vec3(radius), hi = high + Vec3(radius);
    const Vec3 d = b - a;
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - a[axis]) / d[axis], t1 = (hi[axis] - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool OccluderFade::ConeNearBox(const Vec3& eye, const Vec3& target, float reach, const Vec3& low, const Vec3& high) {
    if (!SegmentNearBox(eye, target, low, high, reach)) return false;   // far from the widest tube
    if (SegmentNearBox(eye, target, low, high, 0)) return true;         // the line goes through it
    // Near the tube but not on the line: the cone is narrower than the tube toward the eye, so
    // walk the line and compare each point's distance from the box with the cone's width there.
    const int steps = std::max(8, static_cast<int>(glm::length(target - eye) / kSampleSpacing));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Vec3 p = eye + (target - eye) * t;
        if (glm::distance(p, glm::clamp(p, low, high)) <= reach * t) return true;
    }
    return false;
}

void OccluderFade::WorldBox(const engine::MeshRenderer& r, Vec3& low, Vec3& high) {
    LocalBox& b = boxes_[r.mesh.get()];
    if (b.mesh.expired() || b.version != r.mesh->version) {
        r.mesh->Bounds(b.center, b.size);
        b.mesh = r.mesh;
        b.version = r.mesh->version;
    }
    engine::math::WorldBox(b.center, b.size, r.transform().localToWorldMatrix(), low, high);
}

void OccluderFade::LateUpdate() {
    engine::Camera* camera = engine::Camera::main();
    const float step = fadeSeconds > 0 ? (1 - seeThrough) * engine::Time::deltaTime() / fadeSeconds : 1;
    std::vector<engine::MeshRenderer*> inWay;
    if (camera && target && target->activeInHierarchy()) {
        const engine::Transform& craft = target->transform();
        const float scale = craft.localScale().x;
        const float radius = clearance * scale;
        const Vec3 eye = camera->transform().position();
        const Vec3 foot = craft.position();
        const Vec3 head = foot + Vec3(0, headHeight * scale, 0);
        for (engine::MeshRenderer* r : gameObject().scene().FindObjectsOfType<engine::MeshRenderer>()) {
            if (!r->mesh || !r->isActiveAndEnabled()) continue;
            Vec3 low, high;
            WorldBox(*r, low, high);
            // Lower than the saucer, a thing hides little of the craft from up here, and beside or
            // under it it is what the craft is about to beam up: it keeps its look. (The cheap
            // tests first: most of the field is low, or nowhere near the line of sight.)
            if (high.y - low.y < kFlat || high.y < head.y) continue;
            if (!ConeNearBox(eye, head, radius, low, high) && !ConeNearBox(eye, foot, radius, low, high)) continue;
            if (r->transform().IsChildOf(craft)) continue;
            if (engine::MaterialState::From(r->material.get()).blended) continue;
            inWay.push_back(r);
        }
    }
    for (engine::MeshRenderer* r : inWay) {
        if (r->opacity >= 1) faded_.emplace_back(r);
        r->opacity = std::max(seeThrough, r->opacity - step);
    }
    // Those out of the way again come back; gone ones drop out of the list.
    std::erase_if(faded_, [&](const engine::Ref<engine::MeshRenderer>& ref) {
        engine::MeshRenderer* r = ref.Get();
        if (!r) return true;
        if (std::find(inWay.begin(), inWay.end(), r) != inWay.end()) return false;
        r->opacity = std::min(1.0f, r->opacity + step);
        return r->opacity >= 1;
    });
}

void OccluderFade::OnDisable() {
    for (const engine::Ref<engine::MeshRenderer>& ref : faded_) {
        if (engine::MeshRenderer* r = ref.Get()) r->opacity = 1;
    }
    faded_.clear();
}
