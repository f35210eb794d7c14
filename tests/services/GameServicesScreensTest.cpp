// The desktop game service's screens as game pages: what they show comes from the service's store
// (best scores first, unlocked achievements marked), they open only behind a sign-in, and the
// close button takes them away.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "config/GameServiceIds.h"
#include "content/GameServicesScreens.h"
#include "platform/scene/Screen.h"
#include "platform/sdk/DesktopGameServices.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLocate.h"
#include "services/SocialService.h"
#include "tests/services/ServicesFixture.h"

namespace servicestest {
namespace {

// Opens the desktop service's pages in a real scene and reads them back by object name.
// UseDesktopService replaces the fake that the base fixture installed, and it has to come first in
// a test because `desktop` is null until then. Pages are asked for through SocialService, which
// may have to wait for a sign-in, so frames must be stepped before a page can be expected. Scores
// travel through engine::Settings and achievements through the service itself; the checks then
// look at texts, rectangles and whether the page object exists.
class GameServicesScreensTest : public ServicesFixture {
protected:
    GameServicesScreensTest() {
        engine::Screen::SetSize(540, 960);
        e.SetInputSource(&input);
        scene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
        GameServicesScreens::Install();
    }
    // The presenter is held statically and outlasts the test, so an empty one is left behind for
    // whatever runs next.
    ~GameServicesScreensTest() override { engine::DesktopGameServices::SetPresenter({}); }
    // `signsIn` decides the answer to every sign-in, which comes 0.2 s after the request: four
    // steps of the fixture's 0.05 s. The pointer is kept in `desktop` so that tests can also call
    // the service directly.
    void UseDesktopService(bool signsIn) {
        desktop = std::make_shared<engine::DesktopGameServices>(
            engine::DesktopGameServices::Options{.signsIn = signsIn, .answerSeconds = 0.2f});
        engine::GameServices::Install(desktop);
    }
    // Takes the label on the object itself, or else the first one among its children. A missing
    // object or label gives a marker text with the name, so a failed comparison tells which object
    // was absent.
    std::string Text(const std::string& name) {
        engine::GameObject* o = scene().Find(name);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        if (!t && o) t = o->GetComponentInChildren<engine::ui::Text>();
        return t ? t->text : "<missing " + name + ">";
    }
    // Returns false without touching the input when the object can't be located. Otherwise it runs
    // three frames, so the effect of the tap can be checked right after the call.
    bool Tap(const std::string& name) {
        engine::Vec2 at;
        if (!engine::ui::UiLocate::Locate(scene(), name, at)) return false;
        input.Tap(at);
        Frames(3);
        return true;
    }
    engine::ScriptedInput input;
    std::shared_ptr<engine::DesktopGameServices> desktop;
};

TEST_F(GameServicesScreensTest, TheLeaderboardShowsTheKeptScoresBestFirstAndCloses) {
    UseDesktopService(true);
    // Kept out of order on purpose: 40,310,75 must come out as 310, 75, 40, which the stored order
    // would not give.
    engine::Settings::SetString(engine::DesktopGameServices::ScoresKey(config::kLeaderboardId), "40,310,75");
    engine::Settings::SetString("player_name", "Zed");
    SocialService::ShowLeaderBoard();   // signs in first
    // No frame has run since the request, so the sign-in is still unanswered and the page must not
    // be there yet.
    EXPECT_EQ(scene().Find(GameServicesScreens::kLeaderboardName), nullptr);
    Seconds(0.5f);
    ASSERT_NE(scene().Find(GameServicesScreens::kLeaderboardName), nullptr);
    EXPECT_EQ(Text("LeaderboardRow1Score"), "310");
    EXPECT_EQ(Text("LeaderboardRow2Score"), "75");
    EXPECT_EQ(Text("LeaderboardRow3Score"), "40");
    EXPECT_EQ(Text("LeaderboardRow1Name"), "Zed");
    EXPECT_EQ(scene().Find("LeaderboardRow4"), nullptr);

    SocialService::ShowLeaderBoard();   // again: one page, not two
    EXPECT_EQ(scene().FindAll(GameServicesScreens::kLeaderboardName).size(), 1u);
    ASSERT_TRUE(Tap("LeaderboardScreenClose"));
    EXPECT_EQ(scene().Find(GameServicesScreens::kLeaderboardName), nullptr);
}

TEST_F(GameServicesScreensTest, TheLeaderboardCardHoldsItsRowsWithoutAnEmptyFoot) {
    UseDesktopService(true);
    // Signs in ahead of the loop, so that each ShowLeaderBoard below can open the page with a
    // single frame to settle.
    desktop->Authenticate({});
    Seconds(0.5f);
    auto rect = [&](const std::string& name) {
        engine::GameObject* o = scene().Find(name);
        return o ? o->GetComponent<engine::ui::RectTransform>()->GetReferenceRect() : engine::ui::Rect{};
    };
    float lastHeight = 0;
    // The page is not closed between cases, so each call must also bring an already open page up
    // to date with the newly stored scores.
    for (const char* scores : {"", "90", "90,80,70", "10,20,30,40,50,60,70,80,90,100"}) {
        engine::Settings::SetString(engine::DesktopGameServices::ScoresKey(config::kLeaderboardId), scores);
        SocialService::ShowLeaderBoard();
        Frames(1);
        const engine::ui::Rect card = rect("LeaderboardScreenCard");
        // Rows are commas plus one: "90,80,70" has two commas and gives 3. A list without text has
        // no commas either, so it is set to 0 separately.
        const int rows = *scores ? static_cast<int>(std::count(scores, scores + std::strlen(scores), ',')) + 1 : 0;
        // Heights are compared from two rows up, which leaves a single row free to share the
        // height of the card without rows.
        if (rows > 1) {
            EXPECT_GT(card.height, lastHeight) << scores << ": a card with more rows is taller";
        }
        lastHeight = card.height;
        const engine::ui::Rect last = rect(rows ? "LeaderboardRow" + std::to_string(rows) : "LeaderboardEmpty");
        EXPECT_GE(last.y, card.y) << scores;
        EXPECT_LE(last.y + last.height, card.y + card.height) << scores << ": the last row sticks out";
        // The smaller of the gaps on either side of the last row, so the check holds whichever way
        // y runs.
        const float foot = std::min(last.y - card.y, card.y + card.height - (last.y + last.height));
        // Less than two rows may lie empty, with the row height capped at 112: a row of 80 allows
        // under 160, a row of 150 allows under 224 rather than 300.
        EXPECT_LT(foot, 2 * std::min(last.height, 112.0f)) << scores << ": room for more rows lies empty under the last";
    }
}

TEST_F(GameServicesScreensTest, TheAchievementsShowWhichTheServiceHoldsUnlocked) {
    UseDesktopService(true);
    desktop->Authenticate({});
    Seconds(0.5f);
    SocialService::UnlockAchievement(config::kAchievementIds[2]);   // 75
    desktop->ReportProgress(config::kAchievementIds[3], 50, {});     // 100, half way: still locked
    SocialService::ShowAchievement();
    ASSERT_NE(scene().Find(GameServicesScreens::kAchievementsName), nullptr);
    // Goes through the whole list, so an unlock that spills over to another achievement fails too,
    // as would the half-way 100.
    for (int score : config::kAchievementScores) {
        SCOPED_TRACE(score);
        EXPECT_EQ(Text("Achievement" + std::to_string(score) + "Status"), score == 75 ? "UNLOCKED" : "LOCKED");
    }
    EXPECT_TRUE(Tap("AchievementsScreenClose"));
    EXPECT_EQ(scene().Find(GameServicesScreens::kAchievementsName), nullptr);
}

TEST_F(GameServicesScreensTest, ARefusedSignInShowsTheNetworkNoticeAndNoPage) {
    UseDesktopService(false);
    SocialService::ShowAchievement();
    // Twenty steps: the refusal arrives after 0.2 s and the rest lets the notice finish opening.
    Seconds(1);
    EXPECT_EQ(scene().Find(GameServicesScreens::kAchievementsName), nullptr);
    EXPECT_TRUE(PopUpShows(SocialService::kNetworkProblem));
    // A refusal is stored as 1, the value that keeps the next start from asking by itself.
    EXPECT_EQ(engine::Settings::Get(SocialService::IS_LOGGED_IN), 1);
}

}  // namespace
}  // namespace servicestest
