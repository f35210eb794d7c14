/*
 * Clamp and Contains derive the same inclusive edges from one stored centre and half-size, whose y
 * is world z.
 */
#include "match/PlayField.h"

#include <algorithm>

void PlayField::Set(engine::Vec2 center, engine::Vec2 halfSize) {
    bounded_ = true;
    center_ = center;
    // A negative half-size would swap the lower and upper edges.
    halfSize_ = {std::max(halfSize.x, 0.0f), std::max(halfSize.y, 0.0f)};
}

void PlayField::Clear() {
    bounded_ = false;
    center_ = {0, 0};
    halfSize_ = {0, 0};
}

engine::Vec3 PlayField::Clamp(const engine::Vec3& position) {
    if (!bounded_) return position;
    // Centre (0, 10) with half-size (60, 45) keeps z within -35 to 55.
    return {engine::math::Clamp(position.x, center_.x - halfSize_.x, center_.x + halfSize_.x), position.y,
            engine::math::Clamp(position.z, center_.y - halfSize_.y, center_.y + halfSize_.y)};
}

bool PlayField::Contains(const engine::Vec3& position) {
    if (!bounded_) return true;
    return position.x >= center_.x - halfSize_.x && position.x <= center_.x + halfSize_.x &&
           position.z >= center_.y - halfSize_.y && position.z <= center_.y + halfSize_.y;
}
