#pragma once
// CMath: angle and percentage helpers. Pure functions.

#include "platform/core/Math.h"

class CMath {
public:
    CMath() = delete;

    /// The angle in degrees between two vectors (0 … 180), positive when `angle2` lies clockwise of
    /// `angle1` seen from above (as +x from +z), negative the other way (the y of their cross
    /// product is negative). 0 when either is a zero vector.
    static float GetAngle(const engine::Vec3& angle1, const engine::Vec3& angle2);
    /// 100 / number: the percentage one unit is of `number` (infinite for 0).
    static float GetPercentage(float number);
    /// value × percentageValue / 100 in integers, truncated toward zero (7, 50 → 3; −7, 50 → −3).
    static int GetPercentage(int value, int percentageValue);
};
