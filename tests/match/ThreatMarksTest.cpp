// What each rival means to the own craft, on its tag and ring, as crafts grow; the one-time
// "YOU CAN EAT RIVALS NOW".

#include <vector>

#include "match/FeedbackBanner.h"
#include "match/ThreatMarks.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "tests/match/Arena.h"

namespace {

using Threat = ThreatMarks::Threat;

// Puts crafts of different scales near each other and reads back what each rival's tag, its ring
// and the eat banner show. The fixture wires ThreatMarks to the arena's players, a switched-off
// banner and a running match; Rival() adds a craft together with its entry in marks, Grow()
// changes sizes, and the next frame brings the display up to date. The classification is also held
// against the arena's real pulling, so changing one rule without the other fails here.
class ThreatMarksTest : public Arena {
protected:
    ThreatMarksTest() {
        self = &Craft("Self", {0, 0, 0});
        players->selfPlayer = self;
        engine::GameObject& hub = scene().CreateObject("Feedback");
        marks = &hub.AddComponent<ThreatMarks>();
        marks->players = players;
        engine::GameObject& banner = scene().CreateObject("CanEatRivals");
        canEat = &banner.AddComponent<FeedbackBanner>();
        canEat->text = &banner.AddComponent<engine::ui::Text>();
        // Starts switched off, so an active banner later can only mean that the call was shown.
        banner.SetActive(false);
        marks->canEat = canEat;
        GlobalData::isInGamePlay = true;
    }
    // The flag is static and outlives the fixture, so it is put back for whichever test runs next.
    ~ThreatMarksTest() override { GlobalData::isInGamePlay = false; }

    /// A rival far from the own craft, with a tag and a threat ring.
    PlayerView& Rival(const std::string& name, float scale, engine::Vec3 at) {
        PlayerView& rival = Craft(name, at, scale);
        auto& tag = rival.playerName->AddComponent<engine::TextMesh>();
        // Ring() finds this child by its name, so the two strings must stay the same.
        auto& ring = scene().CreateObject("ThreatRing", &rival.transform()).AddComponent<engine::SpriteRenderer>();
        marks->marks.push_back({&rival, &tag, &ring});
        return rival;
    }
    static engine::TextMesh& Tag(PlayerView& rival) { return *rival.playerName->GetComponent<engine::TextMesh>(); }
    static engine::SpriteRenderer& Ring(PlayerView& rival) {
        return *rival.transform().Find("ThreatRing")->gameObject().GetComponent<engine::SpriteRenderer>();
    }
    void Grow(PlayerView& craft, int steps) {
        // One step of 100 adds 1.1 to the scale: 1 becomes 2.1, then 3.2, 4.3 and 5.4.
        for (int i = 0; i < steps; ++i) craft.UpdateCircle(100);
    }

    PlayerView* self = nullptr;
    ThreatMarks* marks = nullptr;
    FeedbackBanner* canEat = nullptr;
};

TEST_F(ThreatMarksTest, TheMarkIsWhatTheAbsorptionRuleWouldDoWithTheTwoCrafts) {
    // Each pair meets on its own spot: the own-craft stand-in and a rival right over it.
    struct Case {
        float selfScale, rivalScale;
        Threat threat;
    };
    const Case cases[] = {
        {1, 1, Threat::Even}, {1, 2.1f, Threat::Danger}, {2.1f, 1, Threat::Prey},
        {3.2f, 3.2f, Threat::Even}, {3.2f, 4.3f, Threat::Danger}, {4.3f, 2.1f, Threat::Prey},
    };
    std::vector<std::pair<PlayerView*, PlayerView*>> pairs;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The pairs stand 40 units apart, from x = 40 to x = 240, so each craft meets only its own
        // partner.
        const engine::Vec3 at(40.0f * static_cast<float>(i + 1), 0, 0);
        PlayerView& a = Craft("A" + std::to_string(i), at, cases[i].selfScale);
        PlayerView& b = Craft("B" + std::to_string(i), at, cases[i].rivalScale);
        EXPECT_EQ(ThreatMarks::Classify(a, b), cases[i].threat) << i;
        pairs.emplace_back(&a, &b);
    }
    // Gives the absorption rule time to act. For an Even pair both expectations below demand that
    // neither craft is pulled.
    Frames(2);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const bool aPulled = Pull(pairs[i].first->gameObject()) != nullptr;
        const bool bPulled = Pull(pairs[i].second->gameObject()) != nullptr;
        EXPECT_EQ(aPulled, cases[i].threat == Threat::Danger) << i << ": the rival swallows exactly when marked bigger";
        EXPECT_EQ(bPulled, cases[i].threat == Threat::Prey) << i << ": the own craft swallows exactly when marked smaller";
    }
}

TEST_F(ThreatMarksTest, TagsAndRingsFollowTheCraftsAsTheyGrowAndTheChanceToEatIsSaidOnce) {
    PlayerView& small = Rival("Small", 1, {20, 0, 0});
    PlayerView& big = Rival("Big", 2.1f, {-20, 0, 0});
    Frames(1);
    EXPECT_EQ(Tag(small).color, marks->evenColor);
    EXPECT_FALSE(Ring(small).enabled()) << "one size: no ring";
    EXPECT_EQ(Tag(big).color, marks->dangerColor);
    EXPECT_TRUE(Ring(big).enabled());
    // Only red, green and blue are compared; the ring's alpha may differ from the mark colour's.
    EXPECT_EQ(glm::vec3(Ring(big).color.r, Ring(big).color.g, Ring(big).color.b),
              glm::vec3(marks->dangerColor.r, marks->dangerColor.g, marks->dangerColor.b));
    EXPECT_FALSE(canEat->gameObject().activeSelf());

    Grow(*self, 1);   // 2.1: one size with Big, bigger than Small
    Frames(1);
    EXPECT_EQ(Tag(small).color, marks->preyColor);
    EXPECT_EQ(Ring(small).color.g, marks->preyColor.g);
    EXPECT_EQ(Ring(small).color.r, marks->preyColor.r);
    EXPECT_EQ(Tag(big).color, marks->evenColor);
    EXPECT_FALSE(Ring(big).enabled());
    EXPECT_TRUE(canEat->gameObject().activeSelf()) << "the first chance to swallow a rival is said";

    // The cast drops a part frame, which the five extra frames cover. The banner has to be gone
    // here, or the check after the next growth could not tell a second showing from the first.
    Frames(static_cast<int>(canEat->showSeconds() / kDt) + 5);
    ASSERT_FALSE(canEat->gameObject().activeSelf());
    // No frame runs between the two growths, so the marks go from Even straight to Prey without
    // passing through Danger.
    Grow(big, 2);     // 4.3: bigger than the own craft again
    Grow(*self, 3);   // 5.4: bigger than both
    Frames(1);
    EXPECT_EQ(Tag(big).color, marks->preyColor);
    EXPECT_FALSE(canEat->gameObject().activeSelf()) << "said once a match";

    // Swallowed and back small (the respawn's scale 1): every grown rival is a danger at once.
    self->transform().SetLocalScale(engine::Vec3(1));
    Frames(1);
    EXPECT_EQ(Tag(big).color, marks->dangerColor);
    EXPECT_EQ(Tag(small).color, marks->evenColor);
}

// Small is prey from the first frame on, and the two obstacles are lifted one at a time. The
// banner on the last frame proves that a blocked chance is postponed and not used up.
TEST_F(ThreatMarksTest, TheChanceToEatWaitsForTheCallOutsOfItsPlaceAndForARunningMatch) {
    engine::GameObject& hint = scene().CreateObject("SwallowHint");
    marks->laneMates.emplace_back(&hint);
    Rival("Small", 1, {20, 0, 0});
    GlobalData::isInGamePlay = false;
    Grow(*self, 1);
    Frames(1);
    EXPECT_FALSE(canEat->gameObject().activeSelf()) << "not before the match runs";
    GlobalData::isInGamePlay = true;
    Frames(1);
    EXPECT_FALSE(canEat->gameObject().activeSelf()) << "not over the hint in its place";
    hint.SetActive(false);
    Frames(1);
    EXPECT_TRUE(canEat->gameObject().activeSelf());
}

}  // namespace
