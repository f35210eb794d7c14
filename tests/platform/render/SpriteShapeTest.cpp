/*
 * Checks how sprite names turn into shapes and which part of a ring is drawn. FromName does the
 * lookup and reports whether the name was known; SpriteName carries the text together with the
 * result, and RingFilled decides for one direction at a time.
 */
#include <gtest/gtest.h>

#include "platform/render/SpriteName.h"
#include "platform/render/SpriteShape.h"

namespace {

using engine::SpriteShape;

// Names match whole and by exact case: "Ring", "rings" and the empty name all fall back to Square
// with known false.
TEST(SpriteShapeTest, NamesPickTheirPictureAndUnknownNamesAreFlagged) {
    struct Case {
        const char* name;
        SpriteShape::Kind kind;
        bool known;
    };
    const Case cases[] = {{"ring", SpriteShape::Kind::Ring, true},      {"arrow", SpriteShape::Kind::Arrow, true},
                          {"circle", SpriteShape::Kind::Circle, true},  {"square", SpriteShape::Kind::Square, true},
                          {"glow", SpriteShape::Kind::Glow, true},      {"Ring", SpriteShape::Kind::Square, false},
                          {"", SpriteShape::Kind::Square, false},       {"rings", SpriteShape::Kind::Square, false}};
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so the row fails if FromName leaves the flag
        // unwritten.
        bool known = !c.known;
        EXPECT_EQ(SpriteShape::FromName(c.name, &known), c.kind) << c.name;
        EXPECT_EQ(known, c.known) << c.name;
    }
}

TEST(SpriteShapeTest, ASpriteNameKeepsTheShapeOfWhatItWasLastSetTo) {
    engine::SpriteName name;
    EXPECT_TRUE(name.empty());
    name = "ring";
    EXPECT_EQ(name.shape(), SpriteShape::Kind::Ring);
    EXPECT_TRUE(name.known());
    name = std::string("arrow");
    EXPECT_EQ(name.shape(), SpriteShape::Kind::Arrow);
    EXPECT_TRUE(name == "arrow");
    // A misspelt name replaces the arrow's shape with the Square fallback but keeps its own text.
    name = "arow";
    EXPECT_EQ(name.shape(), SpriteShape::Kind::Square);
    EXPECT_FALSE(name.known());
    EXPECT_EQ(name.str(), "arow");
}

TEST(SpriteShapeTest, TheRingFillsFromTheLeftCounterClockwiseUpToTheAngle) {
    constexpr float kPi = 3.14159265f;
    struct Case {
        float theta, angle;
        bool filled;
        const char* what;
    };
    // Theta runs from -pi at the left, through -pi/2 at the bottom, to pi at the left again, and
    // is filled up to the angle. The ends need more than theta <= angle: -pi lies below -3.14 yet
    // must stay empty, and pi lies above 3.14 yet must be filled. At -3.13 the ring is no longer
    // empty, so -3.1316 is filled.
    const Case cases[] = {
        {-kPi, -3.14f, false, "an empty ring shows nothing, not even the seam"},
        {-kPi, -10.0f, false, "below empty is empty"},
        {kPi, 3.14f, true, "a full ring shows everything, the seam included"},
        {0.0f, 50.0f, true, "past full is full"},
        {-kPi / 2, 0.0f, true, "half full: the lower half (from the left round the bottom)"},
        {kPi / 2, 0.0f, false, "half full: not the upper half"},
        {0.0f, 0.0f, true, "the arc's end is inside"},
        {0.01f, 0.0f, false, "just past the end is not"},
        {-kPi + 0.01f, -3.13f, true, "the first sliver of a nearly empty ring"},
    };
    for (const Case& c : cases) EXPECT_EQ(SpriteShape::RingFilled(c.theta, c.angle), c.filled) << c.what;
}

}  // namespace
