// The floating point labels of the player's craft: taken from the pool at each gain, they rise,
// fade and hand themselves back to the pool; quick gains show one label each, stacked so they
// stay readable.

#include "tests/match/Arena.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/util/ObjectPool.h"
#include "match/PopUpPointView.h"
#include "platform/audio/AudioClips.h"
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

        // The pool is the labels' root, as the scene builds it: a copy it makes is switched on and
        // off among the labels showing.
        engine::GameObject& poolObject = scene().CreateObject("CoinPopUps");
        gameplay->rootCoinPopUp = &poolObject;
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

TEST_F(PopUp, QuickGainsShowOneLabelEachStackedALineApartNewestLowest) {
    // Gains in one frame, in two frames next to each other, and half a second apart: each keeps
    // its label, and once a push has run no two visible labels stand closer than a line.
    struct Case {
        const char* what;
        std::vector<int> framesBefore;   // frames run before each gain
    };
    const Case cases[] = {
        {"two in one frame", {0, 0}},
        {"two in a row", {0, 1}},
        {"three, spread out", {0, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frames(24);   // everything from the last case gone
        ASSERT_TRUE(Shown().empty());
        std::vector<PopUpPointView*> labels;
        for (size_t i = 0; i < c.framesBefore.size(); ++i) {
            Frames(c.framesBefore[i]);
            player->UpdateCircle(static_cast<float>(i + 1));
            labels = Shown();
        }
        ASSERT_EQ(labels.size(), c.framesBefore.size()) << "one label per gain";
        Frames(1);   // the last push runs (0.1 s)
        for (int frame = 0; frame < 12; ++frame, Frames(1)) {
            std::vector<PopUpPointView*> visible;
            for (PopUpPointView* l : Shown()) {
                if (l->text->color.a > 0) visible.push_back(l);
            }
            for (size_t a = 0; a < visible.size(); ++a) {
                for (size_t b = a + 1; b < visible.size(); ++b) {
                    const float gap = std::fabs(visible[a]->transform().localPosition().y -
                                                visible[b]->transform().localPosition().y);
                    EXPECT_GE(gap, visible[a]->spacing - 1e-4f) << "frame " << frame;
                }
            }
        }
    }
    // Labels are told apart by their text: the newest ("+2") sits under the older one ("+1").
    Frames(24);
    player->UpdateCircle(1);
    Frames(1);
    player->UpdateCircle(2);
    Frames(2);
    std::vector<PopUpPointView*> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    PopUpPointView* older = shown[0]->text->text == "+1" ? shown[0] : shown[1];
    PopUpPointView* newer = older == shown[0] ? shown[1] : shown[0];
    EXPECT_EQ(newer->text->text, "+2");
    EXPECT_LT(newer->transform().localPosition().y, older->transform().localPosition().y);

    Frames(20);
    EXPECT_TRUE(Shown().empty()) << "no label stays up for good";
}

TEST_F(PopUp, LabelsTheGrowingPoolAddsPushTheOthersOneLineEach) {
    ASSERT_EQ(pool->count, 1);
    for (int i = 0; i < 5; ++i) player->UpdateCircle(1);   // four new copies made on the way
    Frames(1);
    std::vector<int> lines;
    for (const PopUpPointView* l : Shown()) lines.push_back(l->linesAbove());
    std::sort(lines.begin(), lines.end(), std::greater<>());
    EXPECT_EQ(lines, (std::vector<int>{4, 3, 2, 1, 0})) << "no gap, and only the oldest pushed out";
}

TEST_F(PopUp, ABurstOfGainsKeepsAShortListAndEveryLabelPlaysItsSound) {
    SoundManager::isSound = true;
    engine::AudioClips::Register(engine::AudioClip{"tick", 44100, std::vector<float>(4410, 0.1f)});
    const int gains = 7;
    for (int i = 0; i < gains; ++i) player->UpdateCircle(1);
    std::vector<PopUpPointView*> labels = Shown();
    ASSERT_EQ(labels.size(), static_cast<size_t>(gains));
    for (PopUpPointView* l : labels) l->sound->clip = "tick";   // heard from the next frame on
    Frames(1);
    for (PopUpPointView* l : labels) EXPECT_TRUE(l->sound->isPlaying()) << "each plays its own sound";

    Frames(2);
    int visible = 0;
    float highest = 0;
    for (PopUpPointView* l : Shown()) {
        if (l->text->color.a == 0) continue;
        ++visible;
        highest = std::max(highest, l->transform().localPosition().y);
    }
    const PopUpPointView& any = *labels[0];
    EXPECT_EQ(visible, any.maxLines) << "the older ones beyond the list have faded out";
    EXPECT_LE(highest, any.riseHeight + (any.maxLines - 1) * any.spacing + 1e-4f) << "no tower off the screen";
    Frames(20);
    EXPECT_TRUE(Shown().empty());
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
