// The two ring behaviours: a material ring and an interface ring driven from a value.

#include <gtest/gtest.h>

#include <memory>

#include "match/BindCircleForImage.h"
#include "match/BindCircleForShader.h"
#include "platform/app/Engine.h"

namespace {
// Each test builds an engine with one ring component, sets the input the ring reads, runs one
// frame and then checks what the ring wrote during it. The shader ring turns its own fill amount
// into values on a material, while the image ring takes the value of a scrollbar and writes to an
// image. Both blend between the same two colours, whose unequal alphas show that opacity is
// blended too.
const engine::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 0.5f};
}

TEST(Rings, ShaderRingTakesAngleAndBlendedTintFromItsFill) {
    engine::Engine e;
    auto& ring = e.scene().CreateObject("Ring").AddComponent<BindCircleForShader>();
    ring.CircleMaterial = std::make_shared<engine::Material>("Ring");
    ring.start = kRed;
    ring.end = kBlue;
    struct Case { float fill, angle; engine::Color tint; };
    // The angle runs from -3.14 to 3.14, so a fill of 0.5 gives 0; fills of -0.2 and 2 land on the
    // ends.
    const Case cases[] = {
        {-0.2f, -3.14f, kRed}, {0, -3.14f, kRed}, {0.5f, 0, {0.5f, 0, 0.5f, 0.75f}}, {1, 3.14f, kBlue}, {2, 3.14f, kBlue},
    };
    for (const Case& c : cases) {
        ring.fillAmount = c.fill;
        e.Frame(0.02f);
        EXPECT_NEAR(ring.CircleMaterial->GetFloat("_Angle"), c.angle, 1e-5f) << c.fill;
        EXPECT_EQ(ring.CircleMaterial->GetColor("_Color"), c.tint) << c.fill;
    }
}

TEST(Rings, ImageRingFollowsTheScrollbarOnItsObject) {
    engine::Engine e;
    engine::GameObject& o = e.scene().CreateObject("Ring");
    auto& bar = o.AddComponent<engine::ui::Scrollbar>();
    auto& image = o.AddComponent<engine::ui::Image>();
    auto& ring = o.AddComponent<BindCircleForImage>();
    ring.CircleImage = &image;
    ring.start = kRed;
    ring.end = kBlue;

    e.Frame(0.02f);
    EXPECT_EQ(image.type, engine::ui::Image::Type::Filled);
    EXPECT_EQ(image.fillMethod, engine::ui::Image::FillMethod::Radial360);
    EXPECT_EQ(image.fillOrigin, 0);

    struct Case { float value, fill; engine::Color colour; };
    // The fill has a floor of 0.001 but no ceiling, so 1.5 passes through, while the colour stops
    // at the end colour.
    const Case cases[] = {{0, 0.001f, kRed}, {-1, 0.001f, kRed}, {0.5f, 0.5f, {0.5f, 0, 0.5f, 0.75f}}, {1.5f, 1.5f, kBlue}};
    for (const Case& c : cases) {
        bar.value = c.value;
        e.Frame(0.02f);
        EXPECT_FLOAT_EQ(image.fillAmount, c.fill) << c.value;
        EXPECT_EQ(image.color, c.colour) << c.value;
        EXPECT_EQ(ring.current, c.colour) << c.value;
    }
}
