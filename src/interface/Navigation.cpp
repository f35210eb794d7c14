#include "interface/Navigation.h"

#include "interface/IncentivePopUp.h"
#include "interface/PopUp.h"
#include "interface/UI.h"
#include "common/tween/Actions.h"
#include "match/GameManager.h"
#include "match/GlobalData.h"
#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/BackClosable.h"
#include "platform/ui/InputField.h"

void Navigation::Awake() {
    if (!Instance) Instance = this;
    if (Instance.Get() == this) GameManager::OnReloadScene.Add(this, [this] { LoadScene(0, true); });
    // The scene is built with its curtain down; lift it once the whole scene stands.
    gameObject().scene().SceneLoaded.Add(this, [this](int) {
        if (!autoHideLoadingPanel) return;
        isLoading = true;
        EndLoad();
    });
}

void Navigation::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) Back();
}

void Navigation::Back() {
    using engine::ui::BackClosable;
    // What covers the game takes the key first: an advert, or a stand-in for a phone system screen
    // (the game service's pages), as the system's own screen would.
    if (BackClosable::HandleBack(BackClosable::Layer::System)) return;
    // A text field that has the keyboard lets go of it (its edit ends as on Return), as a phone's
    // back key first puts its keyboard away: nothing under the field is asked.
    for (engine::ui::InputField* field : gameObject().scene().FindObjectsOfType<engine::ui::InputField>()) {
        if (!field->isFocused()) continue;
        field->DeactivateInputField();
        return;
    }
    // Then the top-most thing the game has open: a pop-up sits over any panel, a panel (the
    // how-to-play card, the settings slide, a gift panel, the revive countdown) over its page.
    if (PopUp* popUp = PopUp::Instance.Get(); popUp && popUp->IsOpen()) {
        popUp->Close();
        return;
    }
    if (IncentivePopUp* incentive = IncentivePopUp::Instance.Get(); incentive && incentive->IsOpen()) {
        incentive->StartToClose([](bool) {}, false);
        return;
    }
    if (BackClosable::HandleBack(BackClosable::Layer::Panel)) return;
    // A pop-up still zooming in or out is open in all but name: asking to exit over it would stack
    // two boxes.
    if (PopUp* popUp = PopUp::Instance.Get(); popUp && popUp->canvas && popUp->canvas->gameObject().activeSelf()) return;
    if (IncentivePopUp* incentive = IncentivePopUp::Instance.Get();
        incentive && incentive->canvas && incentive->canvas->gameObject().activeSelf()) {
        return;
    }
    if (UI* ui = UI::Instance.Get(); ui && ui->IsCurrentPage(ui->purchaseTemplate)) {
        LoadScene(0, true);
        return;
    }
    if (GlobalData::isInGamePlay) {
        if (GameManager* gm = GameManager::Instance.Get()) gm->DoPause();
        return;
    }
    if (PopUp* popUp = PopUp::Instance.Get()) {
        popUp->Open("", kExitQuestion, "YES", "NO", false,
                    [](bool) {
                        if (engine::Engine* e = engine::Engine::Current()) e->RequestQuit();
                    },
                    {});
    }
}

void Navigation::LoadScene(int level, bool isToAnimate) {
    if (isLoading) return;
    isLoading = true;
    if (isToAnimate) {
        StartRoutine(DropCurtainAndLoad(level));
    } else {
        gameObject().scene().LoadScene(level);
    }
}

void Navigation::EndLoad() { StartRoutine(LiftCurtain()); }

engine::Routine Navigation::DropCurtainAndLoad(int level) {
    isLoading = true;
    if (panel) {
        engine::Color c = panel->color;
        c.a = 0;
        panel->color = c;
        panel->raycastTarget = true;   // nothing starts under a falling curtain
    }
    if (canvas) canvas->gameObject().SetActive(true);
    if (panel) co_await Actions::FadeTo(panel, 1, loadingTime);
    gameObject().scene().LoadScene(level);
}

engine::Routine Navigation::LiftCurtain() {
    // The scene under a lifting curtain is live (a revived match runs at once): presses go through
    // to it, so a thumb put on the pad while the curtain fades steers.
    if (panel) panel->raycastTarget = false;
    if (panel) co_await Actions::FadeTo(panel, 0, loadingTime);
    if (canvas) canvas->gameObject().SetActive(false);
    isLoading = false;
}
