#include "content/PlayPage.h"

#include "config/SettingsKeys.h"
#include "content/ArtKit.h"
#include "content/Icons.h"
#include "content/Palette.h"
#include "economy/StoreManager.h"
#include "economy/UIGamePlayCurrency.h"
#include "interface/UIGamePlay.h"
#include "common/util/Colors.h"
#include "match/Controller.h"
#include "match/PlayerController.h"
#include "match/PlayerMovement.h"
#include "match/PlayerView.h"
#include "match/ScoreManager.h"
#include "match/UIGamePlayScore.h"
#include "match/VirtualJoystick.h"
#include "match/Vect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

RectTransform& Rect(GameObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

/// A label that never takes presses, so it cannot shadow the pad or a button under it.
Text& Label(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, const std::string& text,
            int fontSize, engine::ui::TextAlign align = engine::ui::TextAlign::MiddleCenter) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    Rect(o, anchor, position, size);
    auto& label = o.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.bold = true;
    label.alignment = align;
    label.raycastTarget = false;
    return label;
}

}  // namespace

engine::Template PlayPage::MakeTemplate() {
    return engine::Template(kName, [](GameObject& page) {
        engine::Scene& scene = page.scene();
        page.AddComponent<RectTransform>().Stretch();

        // The clock in a glass pill at the top centre, the kills badge at the top left (the live
        // ranking goes under it), the score and the coins at the top right.
        ArtKit::Piece clock = ArtKit::Panel(page, "TimePanel", {330, 130}, ArtKit::PanelStyle::Glass);
        ArtKit::Place(clock.rect, {0.5f, 1}, {0, -95});
        Text& time = Label(clock.object, "TimeLabel", {0.5f, 0.5f}, {0, 0}, {330, 130}, "2:00", 92);
        // The kills: a crosshairs icon and the label the absorption flow writes ("kills : 2").
        ArtKit::BadgeParts killsBadge = ArtKit::Badge(page, "KillsBadge", "kills : 00", Palette::kDanger, 64);
        killsBadge.rect.sizeDelta.x += 56;
        ArtKit::Place(killsBadge.rect, {0, 1}, {30 + killsBadge.rect.sizeDelta.x / 2, -95});
        Text& kills = killsBadge.text;
        kills.gameObject().name = "KillsLabel";
        if (auto* rt = kills.GetComponent<RectTransform>()) rt->SetOffsetMin({56, 0});
        Label(killsBadge.object, "KillsIcon", {0, 0.5f}, {44, 0}, {56, 64}, Icons::kCrosshairs, 36);
        Text& score = Label(page, "ScoreLabel", {1, 1}, {-30, -185}, {330, 110}, "0", 80,
                            engine::ui::TextAlign::MiddleRight);
        // The score pops to 1.2 times its size on every gain: grown about its right edge, it stays
        // on screen instead of spilling past the corner.
        if (auto* rt = score.GetComponent<RectTransform>()) rt->pivot = {1, 0.5f};
        ArtKit::CounterParts coinCounter = ArtKit::CoinCounter(page, "CoinCounter", 260, 84);
        ArtKit::Place(coinCounter.rect, {1, 1}, {-160, -80});
        Text& coins = coinCounter.amount;
        coins.gameObject().name = "CoinsLabel";
        // A page shows the state it arrives in: a revived match carries its score and kills, and
        // the labels are otherwise written only at the next change.
        score.text = std::to_string(ScoreManager::score);
        kills.text = "kills : " + std::to_string(ScoreManager::kills);
        coins.text = std::to_string(StoreManager::GetBalance(SettingsKeys::VIRTUAL_CURRENCY.name));
        auto& view = page.AddComponent<UIGamePlay>();
        view.time = &time;
        view.kills = &kills;
        page.AddComponent<UIGamePlayScore>().currentScoreText = &score;
        page.AddComponent<UIGamePlayCurrency>().currencyText = &coins;

        // The pad: bottom centre, where a thumb rests.
        GameObject& pad = scene.CreateObject("Joystick", &page.transform());
        Rect(pad, {0.5f, 0}, {0, 400}, {kPadSize, kPadSize});   // clear of the banner strip at the bottom
        auto& padImage = pad.AddComponent<engine::ui::Image>();
        padImage.sprite = "circle";
        padImage.color = Colors::RGBA(255, 255, 255, 70);
        GameObject& knob = scene.CreateObject("Knob", &pad.transform());
        Rect(knob, {0.5f, 0.5f}, {0, 0}, {kPadSize * 0.4f, kPadSize * 0.4f});
        auto& knobImage = knob.AddComponent<engine::ui::Image>();
        knobImage.sprite = "circle";
        knobImage.color = Colors::RGBA(255, 255, 255, 200);
        knobImage.raycastTarget = false;   // presses belong to the pad under it
        auto& joystick = pad.AddComponent<VirtualJoystick>();
        joystick.bgImg = &padImage;
        joystick.jsImg = &knobImage;

        Controller* c = Controller::self.Get();
        PlayerController* players = c ? c->playerController.Get() : nullptr;
        PlayerView* self = players ? players->selfPlayer.Get() : nullptr;
        if (PlayerMovement* steering = self ? self->GetComponent<PlayerMovement>() : nullptr) steering->joystick = &joystick;
    });
}

GameObject& PlayPage::ShowUnder(engine::ui::Canvas& canvas, const engine::Template& pageTemplate) {
    GameObject& page = pageTemplate.Instantiate(&canvas.transform());
    page.transform().SetLocalPosition(Vect::zero);
    if (auto* rt = page.GetComponent<RectTransform>()) {
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    page.name = pageTemplate.name();
    return page;
}
