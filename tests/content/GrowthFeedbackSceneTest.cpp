// The shipped scene's growth and swallow effects, wired: the autopilot's first growth pops the own
// craft's skin, saucer and dome and shows "SIZE UP!" with its synthesised sound, and everything
// comes back to rest; its swallows throw sparks.

#include <string>
#include <vector>

#include "match/GrowthEffects.h"
#include "match/SwallowBursts.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "tests/content/ContentFixture.h"

TEST_F(ContentFixture, TheOwnCraftsFirstGrowthPopsItShowsSizeUpAndEverythingComesBackToRest) {
    Start();
    PlayerView* self = Players()->selfPlayer.Get();
    ASSERT_NE(self, nullptr);
    const GrowthEffects* growth = self->GetComponent<GrowthEffects>();
    ASSERT_NE(growth, nullptr);
    ASSERT_EQ(growth->parts.size(), 3u) << "the head with the skin, the saucer and the dome";
    std::vector<engine::Vec3> rest;
    for (const auto& part : growth->parts) {
        ASSERT_TRUE(part);
        rest.push_back(part->transform().localScale());
    }
    const SwallowBursts* bursts = e->scene().FindObjectOfType<SwallowBursts>();
    ASSERT_NE(bursts, nullptr);

    bool grew = false;
    self->grown.Add([&] { grew = true; });
    auto pilot = GameContent::MakeAutopilot();
    for (long long frame = 0; frame < 9000 && !grew && pilot(*e, input); ++frame) e->Frame(kFrame);
    ASSERT_TRUE(grew) << "the autopilot grows within a match";
    EXPECT_GT(bursts->next(), 0u) << "its swallows burst";

    engine::GameObject* sizeUp = e->scene().Find("SizeUp");
    ASSERT_NE(sizeUp, nullptr);
    const engine::AudioSource* sound = sizeUp->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(engine::AudioClips::Exists(sound->clip)) << sound->clip;
    const engine::Vec3 grown = self->transform().localScale();
    EXPECT_EQ(grown, engine::Vec3(1 + self->zoomAmount));

    e->Frame(kFrame);
    e->Frame(kFrame);
    EXPECT_GT(growth->parts[0]->transform().localScale().x, rest[0].x) << "popping";
    for (int i = 0; i < 30; ++i) e->Frame(kFrame);   // half a second, within the next growth's reach
    for (size_t i = 0; i < rest.size(); ++i) EXPECT_EQ(growth->parts[i]->transform().localScale(), rest[i]) << i;
    EXPECT_EQ(self->circleHpRing->material->GetColor("_Color"), self->circleColor);
    EXPECT_EQ(self->transform().localScale(), grown) << "the rules' scale, never the pop's";
}
