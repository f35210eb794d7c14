// A walker's legs swing with the ground it covers, and only then.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "match/WalkCycle.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"

using engine::Vec3;

namespace {

// Moves a walker by hand, one frame at a time, and reads the angles its legs take. The component
// is told no speed: it has to work from the change of position between frames, so each step is set
// before the frame runs. A second test calls the swing formula directly, without a scene.
constexpr float kDt = 0.02f;

class WalkCycleTest : public ::testing::Test {
protected:
    WalkCycleTest() {
        walker = &engine.scene().CreateObject("Man");
        left = &engine.scene().CreateObject("LegL", &walker->transform());
        right = &engine.scene().CreateObject("LegR", &walker->transform());
        walk = &walker->AddComponent<WalkCycle>();
        walk->leftLeg = left;
        walk->rightLeg = right;
    }

    /// The left leg's swing about the hip, degrees (forward positive).
    float LeftSwing() const { return Signed(left->transform().localEulerAngles().x); }
    float RightSwing() const { return Signed(right->transform().localEulerAngles().x); }
    // Angles can come back in the 0 to 360 range, where a leg swung back 28 degrees reads 332;
    // this turns it into -28.
    static float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

    /// `frames` frames walking along z at `speed` metres a second; the widest swing seen.
    float Walk(int frames, float speed) {
        float widest = 0;
        for (int i = 0; i < frames; ++i) {
            walker->transform().SetPosition(walker->transform().position() + Vec3(0, 0, speed * kDt));
            engine.Run(1, kDt);
            EXPECT_NEAR(LeftSwing(), -RightSwing(), 1e-3f) << "the legs swing opposite";
            widest = std::max(widest, std::abs(LeftSwing()));
        }
        return widest;
    }

    engine::Engine engine;
    engine::GameObject *walker = nullptr, *left = nullptr, *right = nullptr;
    WalkCycle* walk = nullptr;
};

TEST_F(WalkCycleTest, SwingsWhileWalkingAndStandsStillOtherwise) {
    engine.Run(10, kDt);
    EXPECT_EQ(LeftSwing(), 0) << "standing";
    const float widest = Walk(100, 1.2f);   // 2 m: nearly two strides
    // The peak may fall between two frames, so 80 % of it is enough here, while the upper limit is
    // strict up to rounding.
    EXPECT_GT(widest, 0.8f * walk->swingDegrees);
    EXPECT_LE(widest, walk->swingDegrees + 1e-3f);
    engine.Run(60, kDt);
    EXPECT_NEAR(LeftSwing(), 0, 1e-3f) << "stopped: the legs come together";

    // Some 40 m in one frame, against 0.024 m when walking; counted as ground covered, it would
    // throw the legs out.
    walker->transform().SetPosition({30, 0, 30});   // put back elsewhere after being swallowed
    engine.Run(1, kDt);
    EXPECT_NEAR(LeftSwing(), 0, 1e-3f) << "a jump is no stride";
}

TEST(WalkCycle, OneStrideIsOneFullSwingEachWay) {
    const float stride = 1.1f, swing = 28;
    struct Case {
        float covered;
        float want;
    };
    const Case cases[] = {{0, 0}, {stride * 0.25f, swing}, {stride * 0.5f, 0}, {stride * 0.75f, -swing}, {stride, 0}};
    // One stride is one full wave: 0.275 m of 1.1 gives the forward peak of 28, 0.55 m passes
    // through 0, and 0.825 m gives -28.
    for (const Case& c : cases) EXPECT_NEAR(WalkCycle::Swing(c.covered, stride, swing, 1), c.want, 1e-3f) << c.covered;
    EXPECT_NEAR(WalkCycle::Swing(stride * 0.25f, stride, swing, 0.5f), swing * 0.5f, 1e-3f) << "half the pace, half the swing";
}

}  // namespace
