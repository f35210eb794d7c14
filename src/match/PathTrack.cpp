#include "match/PathTrack.h"

#include <cmath>

#include "platform/core/Time.h"

namespace {
// Two positions closer than this (squared distance) count as the same point.
constexpr float kSamePointSq = 9.9999994e-11f;
}

int PathTrack::Wrap(int index) const {
    const int n = static_cast<int>(waypoints.size());
    if (n == 0) return 0;
    const int r = index % n;
    return r < 0 ? r + n : r;
}

void PathTrack::Face(const engine::Vec3& point) {
    const engine::Vec3 toPoint = point - transform().position();
    if (glm::dot(toPoint, toPoint) >= kSamePointSq) transform().LookAt(point);
}

void PathTrack::Start() { current = Wrap(startIndex); }

void PathTrack::OnEnable() {
    // A start index outside the path (scene data) is wrapped into it instead of failing every frame.
    current = Wrap(startIndex);
    if (waypoints.empty() || !waypoints[current]) return;
    const engine::Vec3 point = waypoints[current]->transform().position();
    transform().SetPosition(point);
    Face(point);
}

void PathTrack::Update() {
    if (waypoints.empty()) return;
    current = Wrap(current);
    engine::GameObject* waypoint = waypoints[current].Get();
    if (!waypoint) {
        current = Wrap(current + 1);   // a destroyed waypoint is skipped
        return;
    }
    const engine::Vec3 target = waypoint->transform().position();
    const engine::Vec3 position = transform().position();
    const engine::Vec3 toTarget = target - position;
    const float distSq = glm::dot(toTarget, toTarget);
    if (distSq < kSamePointSq) {
        current = Wrap(current + 1);
        return;
    }
    const float step = speed * engine::Time::deltaTime();
    const float dist = std::sqrt(distSq);
    transform().SetPosition(dist <= step ? target : position + toTarget / dist * step);
    Face(target);
}
