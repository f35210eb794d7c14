#include "common/tween/SimplexNoise.h"

#include <array>
#include <cmath>

namespace {

// Ken Perlin's reference permutation of 0..255. Indexing goes up to 255 + 255 + 1, so it is read
// through Perm(), which wraps, instead of being stored twice.
constexpr std::array<unsigned char, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int Perm(int i) { return kPermutation[static_cast<unsigned>(i) & 255u]; }

// A whole number (finite, any size) modulo 256, in [0, 255]: the same as `int & 255` in range.
int Wrap256(double whole) {
    double m = std::fmod(whole, 256.0);
    if (m < 0) m += 256.0;
    return static_cast<int>(m) & 255;
}

// The twelve midpoints of the cube's edges.
constexpr int kGradients[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1}, {-1, 0, 1},
                                   {1, 0, -1}, {-1, 0, -1}, {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};

// One corner's contribution: a radial kernel (radius squared 0.6) times the gradient ramp.
double Corner(int gradient, double x, double y, double z) {
    double t = 0.6 - x * x - y * y - z * z;
    if (t < 0) return 0;
    t *= t;
    const int* g = kGradients[gradient];
    return t * t * (g[0] * x + g[1] * y + g[2] * z);
}

}  // namespace

float SimplexNoise::Noise(double xin, double yin, double zin) {
    constexpr double F3 = 1.0 / 3.0;   // skews the input space onto the simplex grid
    constexpr double G3 = 1.0 / 6.0;   // and back

    // A coordinate that is not a number has no cell; answer the mid value rather than index with it.
    if (!std::isfinite(xin + yin + zin)) return 0.5f;

    // The simplex cell holding the point, and the point relative to its first corner. The cell
    // index stays a double: far from the origin it would overflow an int, and only its value
    // modulo 256 picks gradients.
    const double s = (xin + yin + zin) * F3;
    const double i = std::floor(xin + s), j = std::floor(yin + s), k = std::floor(zin + s);
    const double t = (i + j + k) * G3;
    const double x0 = xin - (i - t), y0 = yin - (j - t), z0 = zin - (k - t);

    // Which of the six tetrahedra of the skewed cube: offsets of its second and third corners.
    int i1, j1, k1, i2, j2, k2;
    if (x0 >= y0) {
        if (y0 >= z0)      { i1 = 1; j1 = 0; k1 = 0; i2 = 1; j2 = 1; k2 = 0; }
        else if (x0 >= z0) { i1 = 1; j1 = 0; k1 = 0; i2 = 1; j2 = 0; k2 = 1; }
        else               { i1 = 0; j1 = 0; k1 = 1; i2 = 1; j2 = 0; k2 = 1; }
    } else {
        if (y0 < z0)       { i1 = 0; j1 = 0; k1 = 1; i2 = 0; j2 = 1; k2 = 1; }
        else if (x0 < z0)  { i1 = 0; j1 = 1; k1 = 0; i2 = 0; j2 = 1; k2 = 1; }
        else               { i1 = 0; j1 = 1; k1 = 0; i2 = 1; j2 = 1; k2 = 0; }
    }
    const double x1 = x0 - i1 + G3, y1 = y0 - j1 + G3, z1 = z0 - k1 + G3;
    const double x2 = x0 - i2 + 2 * G3, y2 = y0 - j2 + 2 * G3, z2 = z0 - k2 + 2 * G3;
    const double x3 = x0 - 1 + 3 * G3, y3 = y0 - 1 + 3 * G3, z3 = z0 - 1 + 3 * G3;

    const int ii = Wrap256(i), jj = Wrap256(j), kk = Wrap256(k);
    const int g0 = Perm(ii + Perm(jj + Perm(kk))) % 12;
    const int g1 = Perm(ii + i1 + Perm(jj + j1 + Perm(kk + k1))) % 12;
    const int g2 = Perm(ii + i2 + Perm(jj + j2 + Perm(kk + k2))) % 12;
    const int g3 = Perm(ii + 1 + Perm(jj + 1 + Perm(kk + 1))) % 12;

    const double n = 32.0 * (Corner(g0, x0, y0, z0) + Corner(g1, x1, y1, z1) + Corner(g2, x2, y2, z2) +
                             Corner(g3, x3, y3, z3));
    // The sum stays within about +-0.98; the clamp only guarantees [0, 1] to callers.
    const double v = (n + 1) * 0.5;
    return static_cast<float>(v < 0 ? 0 : (v > 1 ? 1 : v));
}
