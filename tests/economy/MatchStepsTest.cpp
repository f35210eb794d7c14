// The match's steps reach the economy above it: each scene step is reported under its app event,
// and a scene start shows the wallet's balance on the labels that stand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/AppEvent.h"
#include "economy/UIPurchasePageCurrency.h"
#include "match/GameManager.h"
#include "match/GlobalData.h"
#include "platform/ui/Text.h"
#include "tests/economy/EconomyFixture.h"

namespace {

class MatchStepsTest : public economytest::EconomyFixture {};

TEST_F(MatchStepsTest, EachSceneStepIsReportedAndAStartShowsTheBalance) {
    SetCoins(140);
    EconomyRig::Build(scene());
    auto& label = scene().CreateObject("ShopCoins").AddComponent<engine::ui::Text>();
    label.text = "?";
    label.gameObject().AddComponent<UIPurchasePageCurrency>().currencyText = &label;
    GameManager& manager = scene().CreateObject("GameManager").AddComponent<GameManager>();
    Frames(1);
    EXPECT_EQ(label.text, "140");

    manager.DoPlay();
    manager.DoGameOver();
    manager.DoRevive();
    GlobalData::isReviveTaken = false;   // the reload it asked for is not run here
    std::vector<std::string> scenes;
    for (const std::string& name : events->names) {
        for (AppEvent step : {AppEvent::MenuScene, AppEvent::GamePlayScene, AppEvent::GameOverScene, AppEvent::RevivalScene}) {
            if (name == AppEventName(step)) scenes.push_back(name);
        }
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{AppEventName(AppEvent::MenuScene), AppEventName(AppEvent::GamePlayScene),
                                                AppEventName(AppEvent::GameOverScene), AppEventName(AppEvent::RevivalScene)}));
}

}  // namespace
