#pragma once
// PathTrack: moves its object from waypoint to waypoint at a steady speed, in array order and then
// from the first again, facing the point it heads for. Enabling it puts the object on `startIndex`.

#include <vector>

#include "platform/scene/Behaviour.h"

class PathTrack : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> waypoints;   ///< the path's points, visited in order
    float speed = 1;                                          ///< units per second
    int startIndex = 0;                                       ///< where the object is put when enabled
    int current = 0;                                          ///< the waypoint being approached

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    /// `index` wrapped into the waypoint range (0 for an empty path).
    int Wrap(int index) const;
    /// Turns to face `point`; on the point itself the heading is kept.
    void Face(const engine::Vec3& point);
};
