/*
 * Signs an angle between vectors by the vertical part of their cross product, and works out
 * percentages.
 */
#include "common/util/CMath.h"

#include <cmath>
#include <cstdint>

float CMath::GetAngle(const engine::Vec3& angle1, const engine::Vec3& angle2) {
    const float lengths = std::sqrt(glm::dot(angle1, angle1) * glm::dot(angle2, angle2));
    float unsignedAngle = 0;
    if (lengths >= 1e-15f) {
        // Rounding can push the ratio just past 1, where acos would return NaN.
        const float cosine = engine::math::Clamp(glm::dot(angle1, angle2) / lengths, -1.0f, 1.0f);
        unsignedAngle = std::acos(cosine) * engine::math::kRad2Deg;
    }
    // From +z to +x this is 1·1 − 0·0 = 1, giving +90.
    const float crossY = angle1.z * angle2.x - angle1.x * angle2.z;
    return crossY < 0 ? -unsignedAngle : unsignedAngle;
}

float CMath::GetPercentage(float number) { return 100 / number; }

int CMath::GetPercentage(int value, int percentageValue) {
    // In 64 bits: the product of two ints can overflow 32 even when the percentage fits.
    return static_cast<int>(static_cast<int64_t>(value) * percentageValue / 100);
}
