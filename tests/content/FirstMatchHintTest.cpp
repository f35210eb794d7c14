// A fresh install's first match teaches steering, then swallowing, and no later match does.

#include <algorithm>

#include "content/Autopilot.h"
#include "match/FirstMatchHint.h"
#include "match/GameplayController.h"
#include "match/GlobalData.h"
#include "platform/store/Settings.h"
#include "tests/content/ContentFixture.h"

// One autopilot plays match after match on a single engine while each pass of the loop notes which
// hints are up, and the verdicts are drawn from those notes afterwards. A pass steers first, then
// samples the state, then advances the frame, so a swallow is noticed on the pass after it
// happens. The loop ends as the third match begins, which means the second has been watched to its
// end.
TEST_F(ContentFixture, TheFirstMatchShowsTheSteeringHintUntilTheFirstSwallowThenTheSwallowHintAndNoLaterMatchDoes) {
    Start();
    ASSERT_EQ(engine::Settings::Get(FirstMatchHint::FIRST_MATCH_PLAYED), 0) << "a fresh install";
    Autopilot::Tuning tuning;
    tuning.matchAfterMatch = true;
    Autopilot pilot(tuning);
    auto active = [&](const char* name) {
        engine::GameObject* o = e->scene().Find(name);
        return o && o->activeInHierarchy();
    };
    int matches = 0, swallows = 0;
    bool wasRunning = false, steerBeforeSwallow = false, swallowHint = false;
    float played = 0, firstSwallowAt = -1, steerLastSeenAt = -1;   // seconds into the first match
    bool swallowHintGone = false, hintInMenu = false, hintInSecondMatch = false, storedDuringFirst = false;
    PlayerView* counted = nullptr;
    // The cap is 200 seconds of game time at 60 frames a second; a run that gets stuck leaves the
    // loop and fails on the match count.
    for (int i = 0; i < 60 * 200 && matches < 3; ++i) {
        ASSERT_TRUE(pilot.Step(*e, input));
        const bool running = pilot.phase() == Autopilot::Phase::Running && GlobalData::isInGamePlay;
        if (running && !wasRunning) ++matches;
        wasRunning = running;
        // Comparing with the craft already counted adds one listener per craft. Without it every
        // pass would add another, and one swallow would count many times.
        if (PlayerView* self = Players() ? Players()->selfPlayer.Get() : nullptr; self && self != counted) {
            counted = self;   // each load of the scene has its own craft
            self->swallowed.Add([&](const engine::GameObject&) {
                if (!GlobalData::isInGamePlay) return;   // a swallow on the menu teaches nothing
                if (++swallows == 1 && matches == 1) firstSwallowAt = played;
            });
        }
        const bool steer = active("SteerHint"), swallow = active("SwallowHint");
        if (!running) hintInMenu = hintInMenu || steer || swallow;
        if (matches == 1 && running) {
            storedDuringFirst = storedDuringFirst || engine::Settings::Get(FirstMatchHint::FIRST_MATCH_PLAYED) != 0;
            if (swallows == 0) steerBeforeSwallow = steerBeforeSwallow || steer;
            // Overwritten on every pass that shows the hint, so it ends up holding the last moment
            // the hint was seen.
            if (steer) steerLastSeenAt = played;
            played += kFrame;
            swallowHint = swallowHint || swallow;
            // The hint must have been seen before its absence counts, or the passes before the
            // first swallow would already read as gone.
            if (swallowHint && !swallow) swallowHintGone = true;
        }
        if (matches == 2) hintInSecondMatch = hintInSecondMatch || steer || swallow;
        // Short matches once the lesson is over.
        GameplayController* clock = Controller::self ? Controller::self->gameplayController.Get() : nullptr;
        // The clock is cut only while above 1, so it can then run out; setting it on every pass
        // would hold it at 1 and the match would never end.
        if (running && clock && (matches > 1 || swallowHintGone) && clock->seconds > 1) clock->seconds = 1;
        e->Frame(kFrame);
    }
    ASSERT_EQ(matches, 3);
    EXPECT_TRUE(steerBeforeSwallow) << "\"HOLD AND DRAG TO STEER\" until the first swallow";
    // Gone with the first swallow, once it has been up long enough to be read.
    ASSERT_GE(firstSwallowAt, 0.0f);
    // With a first swallow at 0.5 s, the hint may last until about 2.03 s and must last until
    // about 0.47 s. With one at 5 s, the limits are about 5.03 s and 1.97 s.
    EXPECT_LE(steerLastSeenAt, std::max(firstSwallowAt, 2.0f) + 2 * kFrame);
    EXPECT_GE(steerLastSeenAt, std::min(firstSwallowAt, 2.0f) - 2 * kFrame);
    EXPECT_TRUE(swallowHint) << "\"SWALLOW WHAT FITS UNDER YOU\" after it";
    EXPECT_TRUE(swallowHintGone) << "for a few seconds";
    EXPECT_FALSE(storedDuringFirst) << "stored when the match ends, not before";
    EXPECT_EQ(engine::Settings::Get(FirstMatchHint::FIRST_MATCH_PLAYED), 1);
    EXPECT_FALSE(hintInSecondMatch) << "never again after the first match";
    EXPECT_FALSE(hintInMenu) << "only over a running match";
}
