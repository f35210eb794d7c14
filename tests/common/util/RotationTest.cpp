/*
 * Runs four spinning behaviours through one table, each on a tilted object in its own engine. The
 * turn must follow the object's local axis, grow with speed times game time and stop when the time
 * scale is zero.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/util/SimpleRotation.h"
#include "common/util/XRotation.h"
#include "common/util/YRotation.h"
#include "common/util/ZRotation.h"
#include "platform/app/Engine.h"
#include "platform/core/Time.h"

namespace {

TEST(RotationTest, EachSpinsAboutItsOwnLocalAxisByTheSpeedTimesGameTime) {
    struct Case {
        const char* name;
        // The reference points into the live component, so the test can read the default speed of
        // 20 and then change it in place.
        std::function<float&(engine::GameObject&)> add;   // attaches the behaviour, returns its speed
        engine::Vec3 localAxis;
    };
    const std::vector<Case> cases = {
        {"SimpleRotation", [](auto& o) -> float& { return o.template AddComponent<SimpleRotation>().rotationSpeed; }, {0, 0, 1}},
        {"XRotation", [](auto& o) -> float& { return o.template AddComponent<XRotation>().rotationSpeed; }, {1, 0, 0}},
        {"YRotation", [](auto& o) -> float& { return o.template AddComponent<YRotation>().rotationSpeed; }, {0, 1, 0}},
        {"ZRotation", [](auto& o) -> float& { return o.template AddComponent<ZRotation>().rotationSpeed; }, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        engine::Engine e;
        engine::GameObject& o = e.scene().CreateObject("Spinner");
        const engine::Quat tilt = engine::math::Euler(30, 90, 0);   // so that local and world axes differ
        o.transform().SetLocalRotation(tilt);
        float& speed = c.add(o);
        EXPECT_EQ(speed, 20) << c.name;
        speed = 30;
        e.Run(10, 0.05f);   // 0.5 s
        // 30 degrees a second for 0.5 s is 15 degrees. With the turn on the right of the product
        // it happens in the tilted axes; on the left it would be about the world axis.
        const engine::Quat expected = tilt * engine::math::AngleAxis(15, c.localAxis);
        EXPECT_LT(engine::math::Angle(o.transform().localRotation(), expected), 0.01f) << c.name;

        engine::Time::SetTimeScale(0);   // paused game time: no turn
        const engine::Quat held = o.transform().localRotation();
        e.Run(5, 0.05f);
        EXPECT_LT(engine::math::Angle(o.transform().localRotation(), held), 1e-4f) << c.name;
    }
}

}  // namespace
