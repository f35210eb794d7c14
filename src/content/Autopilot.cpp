#include "content/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "content/FieldObjects.h"
#include "interface/UIGameOver.h"
#include "content/PlayPage.h"
#include "interface/Navigation.h"
#include "interface/UI.h"
#include "interface/UIGamePlay.h"
#include "interface/UIMenu.h"
#include "match/Controller.h"
#include "match/GameManager.h"
#include "match/GameplayController.h"
#include "match/GlobalData.h"
#include "match/LAYERS.h"
#include "match/LeaderboardView.h"
#include "match/PlayField.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "match/SuckActivity.h"
#include "match/SuckItemView.h"
#include "match/VirtualJoystick.h"
#include "platform/physics/Collider.h"
#include "platform/core/Log.h"
#include "platform/scene/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLocate.h"

using engine::Vec2;
using engine::Vec3;

namespace {

PlayerController* Players() {
    Controller* c = Controller::self.Get();
    return c ? c->playerController.Get() : nullptr;
}

Vec2 Ground(const Vec3& p) { return {p.x, p.z}; }

/// The object name of the menu's play button: a scene that has one is played through it.
constexpr const char* kPlayButton = "PlayButton";
/// Game seconds a menu may take from the tap on play to the running match (its exit animation).
constexpr double kMenuPatience = 10;
/// Game seconds the game-over page may take to pay the match's coins.
constexpr double kPayPatience = 5;
/// Game seconds the game-over page may take to show its menu (the revive countdown runs first).
constexpr double kGameOverMenuPatience = 15;

}  // namespace

bool Autopilot::Step(engine::Engine& engine, engine::ScriptedInput& input) {
    const double now = engine::Time::time();
    // Game over ends the pilot's match, also if it comes before the pilot has seen the match run.
    if ((phase_ == Phase::Starting || phase_ == Phase::Running) && GlobalData::isGameOver) {
        phase_ = Phase::Over;
        phaseSince_ = now;
    }
    switch (phase_) {
        case Phase::Menu:
            // At least one frame has run (GameManager has started and reset the flags) and the menu
            // has been on screen for a moment, as a player would see it.
            if (engine::Time::frameCount() < 1 || now - phaseSince_ < tuning_.menuSeconds || !GameManager::Instance) return true;
            // The scene opens behind its curtain, which takes the presses until it has lifted.
            if (Navigation* nav = Navigation::Instance.Get(); nav && nav->isLoading) return true;
            if (Vec2 button; engine::ui::UiLocate::Locate(engine.scene(), kPlayButton, button)) {
                input.Tap(button);
                viaMenu_ = true;
            } else {
                PressPlay();
            }
            phase_ = Phase::Starting;
            phaseSince_ = now;
            return true;
        case Phase::Starting:
            if (!GlobalData::isInGamePlay && viaMenu_ && now - phaseSince_ > kMenuPatience) {
                // The tap did not start a match (a button that does not answer): play without it
                // rather than spin for ever in a run that nothing else ends.
                engine::Log::Warning("autopilot: the menu's play button did not start the match; starting it directly");
                viaMenu_ = false;
                PressPlay();
            }
            if (!GlobalData::isInGamePlay && !viaMenu_) HandOver();
            if (!GlobalData::isInGamePlay) return true;   // the menu's exit animation still runs
            StartSteering(input);
            phase_ = Phase::Running;
            phaseSince_ = now;
            return true;
        case Phase::Running:
            Steer(input);
            return true;
        case Phase::Over: {
            // The match is over once the game-over page has paid its coins (its first frame). The
            // one match of a headless run lasts until the page's menu has stored the best score
            // too (once the revive countdown has run out untaken), so that what the run reports
            // and leaves stored is the whole outcome. A scene without the page, or a page that
            // never pays or never shows its menu, does not hold the run for long.
            const UIGameOver* page = UIGameOver::Instance.Get();
            if (page && !page->hasPaid() && now - phaseSince_ < kPayPatience) return true;
            if (!tuning_.matchAfterMatch) return page && !page->menuShown() && now - phaseSince_ < kGameOverMenuPatience;
            input.Release();   // the finger leaves the pad
            phase_ = Phase::After;
            phaseSince_ = now;
            nextTap_ = engine::Time::unscaledTime() + tuning_.lookSeconds;
            return true;
        }
        case Phase::After:
            FindWayBack(engine, input);
            return true;
    }
    return false;
}

// ---- from one match to the next ----

void Autopilot::FindWayBack(engine::Engine& engine, engine::ScriptedInput& input) {
    if (!GlobalData::isGameOver && !GlobalData::isInGamePlay) {
        // The menu is back (replay built the scene anew): the next match starts as the first did.
        ForgetMatch();
        phase_ = Phase::Menu;
        phaseSince_ = engine::Time::time();
        return;
    }
    const double real = engine::Time::unscaledTime();
    if (real < nextTap_) return;
    // What covers the screen first; REPLAY last, when nothing lies over it. Each is tapped only
    // while it shows, so a page still sliding in is simply waited for.
    static constexpr const char* kWayBack[] = {"AdClose",          "PopUpCancel", "CoinBoxClose", "FreeGiftClose",
                                               "CharacterGiftClose", "SkipButton",  "ReplayButton"};
    for (const char* name : kWayBack) {
        if (Vec2 at; engine::ui::UiLocate::Locate(engine.scene(), name, at)) {
            input.Tap(at);
            nextTap_ = real + tuning_.lookSeconds;
            return;
        }
    }
}

void Autopilot::ForgetMatch() {
    surveyed_ = false;
    things_.clear();
    crafts_.clear();
    target_ = -1;
    targetCraft_.Reset();
    targetSince_ = nextChoice_ = craftShunUntil_ = 0;
    viaMenu_ = false;
    direction_ = Vec3(0);
}

engine::GameObject* Autopilot::target() const {
    if (targetCraft_) return &targetCraft_->gameObject();
    return target_ >= 0 ? things_[static_cast<size_t>(target_)].object.Get() : nullptr;
}

// ---- menu and hand-over ----

void Autopilot::PressPlay() {
    // What the play button does: nothing while a match runs or is over, otherwise DoPlay.
    if (GlobalData::isInGamePlay || GlobalData::isGameOver) return;
    if (GameManager* gm = GameManager::Instance.Get()) gm->DoPlay();
}

void Autopilot::HandOver() {
    // A menu that did not hand over by itself is made to: what the end of its exit does.
    if (UIMenu* menu = UIMenu::Instance.Get()) {
        menu->OnExit();
        return;
    }
    // Without a menu page nothing would end the menu's exit: do what its end does. The play page
    // is built the way the page manager builds it when the manager has not done so itself.
    if (!UIGamePlay::Instance) {
        UI* ui = UI::Instance.Get();
        engine::Scene* scene = engine::Scene::Current();
        auto* canvas = scene ? scene->FindObjectOfType<engine::ui::Canvas>() : nullptr;
        if (ui && ui->gamePlayTemplate && canvas) PlayPage::ShowUnder(*canvas, ui->gamePlayTemplate);
    }
    GlobalData::isInGamePlay = true;
    Controller* c = Controller::self.Get();
    GameplayController* gc = c ? c->gameplayController.Get() : nullptr;
    if (gc && gc->lv) gc->lv->gameObject().SetActive(true);
}

void Autopilot::StartSteering(engine::ScriptedInput& input) {
    engine::Scene* scene = engine::Scene::Current();
    VirtualJoystick* pad = scene ? scene->FindObjectOfType<VirtualJoystick>() : nullptr;
    const auto* rect = pad && pad->bgImg ? pad->bgImg->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect) {
        const engine::ui::Rect onScreen = rect->GetScreenRect();
        padCentre_ = onScreen.center();
        padReach_ = 0.45f * std::min(onScreen.width, onScreen.height);   // well inside the pad's edge
    } else {
        // No pad: the press only holds the screen; the stick gives the direction.
        padCentre_ = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.18f};
        padReach_ = 0;
    }
    input.Press(padCentre_);
    lastPoint_ = padCentre_;
}

// ---- steering ----

void Autopilot::Survey() {
    // Once per match: every absorbable thing and every craft of the scene, in creation order.
    surveyed_ = true;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    for (SuckItemView* worth : scene->FindObjectsOfType<SuckItemView>(true)) {
        engine::GameObject& o = worth->gameObject();
        if (o.layer != LAYERS::RUBY_LAYER) continue;
        const engine::Collider* box = o.GetComponent<engine::Collider>();
        if (!box) continue;
        const engine::Bounds b = box->bounds();
        things_.push_back({&o, std::max(b.size.x, b.size.z), worth->suckPoint, 0});
    }
    for (PlayerView* craft : scene->FindObjectsOfType<PlayerView>(true)) crafts_.emplace_back(craft);
}

float Autopilot::DangerRadius(const PlayerView& self, const PlayerView& threat) const {
    const float mine = FieldObjects::FootprintAt(self.transform().localScale().x);
    const float theirs = FieldObjects::FootprintAt(threat.transform().localScale().x);
    // Its reach, the margin, and half its own width again: a big craft closes in fast.
    return (theirs - mine) * 0.5f + tuning_.dangerMargin + theirs * 0.5f;
}

void Autopilot::ChooseTarget(const PlayerView& self, const std::vector<PlayerView*>& threats) {
    const double now = engine::Time::time();
    const Vec2 at = Ground(self.transform().position());
    const float scale = self.transform().localScale().x;
    const float fits = FieldObjects::FootprintAt(scale) - 2 * tuning_.aimMargin;
    auto endangered = [&](Vec2 p) {
        for (const PlayerView* t : threats) {
            if (glm::distance(Ground(t->transform().position()), p) < DangerRadius(self, *t)) return true;
        }
        return false;
    };

    // Worth per metre of the way there: big prey far off beats small change next door only
    // when it pays; a little head start (3 m) keeps the very nearest from always winning.
    float best = 0;
    int choice = -1;
    for (size_t i = 0; i < things_.size(); ++i) {
        Thing& t = things_[i];
        engine::GameObject* o = t.object.Get();
        if (!o || !o->activeSelf() || t.span >= fits || t.shunUntil > now) continue;
        const Vec2 p = Ground(o->transform().position());
        if (!PlayField::Contains({p.x, 0, p.y})) continue;
        const float value = static_cast<float>(t.points) / (glm::distance(at, p) + 3);
        if (value <= best || o->GetComponent<SuckActivity>() || endangered(p)) continue;
        best = value;
        choice = static_cast<int>(i);
    }
    engine::Ref<PlayerView> craftChoice;
    if (now >= craftShunUntil_) {
        for (const engine::Ref<PlayerView>& ref : crafts_) {
            PlayerView* c = ref.Get();
            if (!c || c == &self || !c->gameObject().activeSelf()) continue;
            if (FieldObjects::FootprintAt(c->transform().localScale().x) >= fits) continue;
            const Vec2 p = Ground(c->transform().position());
            const float worth = c->GetComponent<SuckItemView>() ? static_cast<float>(c->GetComponent<SuckItemView>()->suckPoint) : 0;
            // A craft runs away: count it as twice as far as it is.
            const float value = worth / (2 * glm::distance(at, p) + 3);
            if (value <= best || c->GetComponent<SuckActivity>() || endangered(p)) continue;
            best = value;
            craftChoice = c;
        }
    }
    const bool same = craftChoice ? craftChoice == targetCraft_ : (!targetCraft_ && choice == target_);
    if (!same) targetSince_ = now;
    target_ = craftChoice ? -1 : choice;
    targetCraft_ = craftChoice;
}

void Autopilot::Steer(engine::ScriptedInput& input) {
    if (!surveyed_) Survey();
    const double now = engine::Time::time();
    PlayerController* players = Players();
    PlayerView* self = players ? players->selfPlayer.Get() : nullptr;
    if (!self || !self->gameObject().activeSelf()) {
        target_ = -1;   // swallowed: it comes back elsewhere, at scale 1
        targetCraft_.Reset();
    } else {
        const float scale = self->transform().localScale().x;
        std::vector<PlayerView*> threats;
        for (const engine::Ref<PlayerView>& ref : crafts_) {
            PlayerView* c = ref.Get();
            if (c && c != self && c->gameObject().activeSelf() && c->transform().localScale().x > scale) threats.push_back(c);
        }

        // Drop a target that is gone or being pulled, or chased too long (something keeps it out
        // of reach: a faster craft, a tight turn); choose afresh every retargetSeconds.
        engine::GameObject* goal = target();
        if (goal && (!goal->activeSelf() || (!targetCraft_ && goal->GetComponent<SuckActivity>()))) goal = nullptr;
        if (goal && now - targetSince_ > tuning_.giveUpSeconds) {
            if (targetCraft_) {
                craftShunUntil_ = now + tuning_.shunSeconds;
            } else {
                things_[static_cast<size_t>(target_)].shunUntil = now + tuning_.shunSeconds;
            }
            goal = nullptr;
        }
        if (!goal || now >= nextChoice_) {
            if (!goal) {
                target_ = -1;
                targetCraft_.Reset();
            }
            ChooseTarget(*self, threats);
            nextChoice_ = now + tuning_.retargetSeconds;
            goal = target();
        }

        const Vec2 at = Ground(self->transform().position());
        // Nothing to take: cruise toward the middle of the field, where most things are.
        const Vec2 aim = goal ? Ground(goal->transform().position()) : Vec2(PlayField::center());
        Vec2 want = aim - at;
        float length = glm::length(want);
        want = length > 1e-4f ? want / length : Vec2(0);
        // A bigger craft within its danger radius comes first: flee from it, and only lean toward
        // the target (a blend rather than a weighted sum, which could still lead past the threat).
        Vec2 flee(0);
        for (const PlayerView* t : threats) {
            const Vec2 away = at - Ground(t->transform().position());
            const float d = glm::length(away);
            const float reach = DangerRadius(*self, *t);
            if (d < reach) flee += (d > 1e-4f ? away / d : Vec2(1, 0)) * ((reach - d) / reach + 0.25f);
        }
        if (glm::length(flee) > 1e-4f) want = glm::normalize(flee) + want * 0.35f;
        length = glm::length(want);
        if (length > 1e-4f) direction_ = Vec3(want.x / length, 0, want.y / length);
    }

    // A finger that holds still sends nothing: the pointer moves only when the aim has changed by a
    // pixel or more (every move is a drag the interface must place on the pad).
    if (padReach_ > 0) {
        const Vec2 point = padCentre_ + Vec2(direction_.x, direction_.z) * padReach_;
        if (glm::distance(point, lastPoint_) >= 1.0f) {
            input.Move(point);
            lastPoint_ = point;
        }
    } else {
        input.SetStick({direction_.x, direction_.z});
    }
}
