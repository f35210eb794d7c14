// The floating point labels of the player's craft: taken from the pool at each gain, they rise,
// fade and hand themselves back to the pool; quick gains show one label each.

#include "tests/match/Arena.h"

#include <string>

#include "interface/util/ObjectPool.h"
#include "match/PopUpPointView.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"

namespace {

class PopUp : public Arena {
protected:
    static constexpr float kFrame = 0.125f;

    PopUp() {
        scene().CreateObject("SoundManager").AddComponent<SoundManager>();

        engine::GameObject& labels = scene().CreateObject("CoinPopUps");
        gameplay->rootCoinPopUp = &labels;
        engine::GameObject& poolObject = scene().CreateObject("CoinPopUpPool");
        poolObject.SetActive(false);   // filled in before it wakes and preloads
        pool = &poolObject.AddComponent<ObjectPool>();
        pool->templates = {engine::Template("PointLabel", [](engine::GameObject& root) {
            auto& view = root.AddComponent<PopUpPointView>();
            view.text = &root.AddComponent<engine::ui::Text>();
            view.sound = &root.AddComponent<engine::AudioSource>();
        })};
        poolObject.SetActive(true);
        gameplay->coinPopUpPool = pool;

        player = &Craft("Player", {0, 0, 0});
        player->isToShowPopUp = true;
        Frames(1);
    }

    void Frames(int n) { engine.Run(n, kFrame); }
    /// The active labels, in pool order.
    std::vector<PopUpPointView*> Shown() const {
        std::vector<PopUpPointView*> out;
        for (const auto& copy : pool->list) {
            if (copy && copy->activeSelf()) out.push_back(copy->GetComponent<PopUpPointView>());
        }
        return out;
    }

    ObjectPool* pool = nullptr;
    PlayerView* player = nullptr;
};

}  // namespace

TEST_F(PopUp, ALabelRisesFadesAndReturnsToThePoolThenComesBackOpaque) {
    ASSERT_EQ(pool->count, 1) << "one copy preloaded";
    ASSERT_TRUE(Shown().empty());

    player->UpdateCircle(10);
    ASSERT_EQ(Shown().size(), 1u);
    PopUpPointView* label = Shown()[0];
    EXPECT_EQ(label->text->text, "+10");
    EXPECT_EQ(&label->transform().parent()->gameObject(), gameplay->rootCoinPopUp.Get());

    float highest = 0;
    bool fadedWhileShown = false;
    int frames = 0;
    while (label->gameObject().activeSelf() && frames < 40) {
        Frames(1);
        ++frames;
        highest = std::max(highest, label->transform().localPosition().y);
        if (label->gameObject().activeSelf() && label->text->color.a == 0) fadedWhileShown = true;
    }
    EXPECT_EQ(highest, label->riseHeight) << "rises all the way";
    EXPECT_TRUE(fadedWhileShown);
    const float seconds = frames * kFrame;
    EXPECT_GE(seconds, 1.7f) << "0.6 s rise, 0.5 s, 0.1 s fade, 0.5 s";
    EXPECT_LE(seconds, 2.0f) << "then it hands itself back";

    player->UpdateCircle(20);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], label) << "the same copy, reused";
    EXPECT_EQ(pool->count, 1);
    EXPECT_EQ(label->text->text, "+20");
    EXPECT_EQ(label->text->color.a, 1.0f) << "opaque again, not left faded by the last use";
    EXPECT_LT(label->transform().localPosition().y, 0.5f) << "rising again from where it was placed";
}

TEST_F(PopUp, TwoQuickGainsShowTwoLabelsAtTheSamePlaceAndBothEnd) {
    player->UpdateCircle(10);
    player->UpdateCircle(5);
    std::vector<PopUpPointView*> shown = Shown();
    ASSERT_EQ(shown.size(), 2u) << "the pool grows for the second";
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(shown[0]->text->text, "+10");
    EXPECT_EQ(shown[1]->text->text, "+5");
    Frames(2);
    EXPECT_EQ(shown[0]->transform().localPosition(), shown[1]->transform().localPosition());

    Frames(20);
    EXPECT_TRUE(Shown().empty()) << "no label stays up for good";
    EXPECT_EQ(pool->count, 2);
}

TEST_F(PopUp, FadeAloneHidesTheLabelAfterItsWaits) {
    player->UpdateCircle(3);
    PopUpPointView* label = Shown()[0];
    label->StopAllRoutines();   // only the fade, as a template's own animation might start it
    label->StartRoutine(label->Fade());
    Frames(3);   // 0.375 s: still waiting
    EXPECT_EQ(label->text->color.a, 1.0f);
    Frames(2);
    EXPECT_EQ(label->text->color.a, 0.0f);
    EXPECT_TRUE(label->gameObject().activeSelf());
    Frames(5);
    EXPECT_FALSE(label->gameObject().activeSelf());
}
