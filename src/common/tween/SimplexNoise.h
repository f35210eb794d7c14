#pragma once
// SimplexNoise: smooth three-dimensional gradient noise (Gustavson's simplex formulation with
// Perlin's reference permutation), used to drive camera and object shakes.
//
// Deterministic: the same point gives the same value on every machine and run; there is no seed,
// offset the coordinates instead. Neighbouring points give neighbouring values, and the value
// changes noticeably over about one unit.

class SimplexNoise {
public:
    /// Noise at (x, y, z), remapped from [-1, 1] to [0, 1] (0.5 at every lattice point).
    static float Noise(double x, double y, double z);
};
