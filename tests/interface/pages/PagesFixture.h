/*
 * The constructor builds and wires the scene in one pass between BeginBuild and EndBuild, after
 * which tests act on the components through the protected pointers. Time moves only when a test
 * calls Frames or FramesUntil, so whatever happens before the next such call happens within the
 * same frame. RecordingPage stands in for real pages: menuPage is the one present at the start,
 * and CurrentPage() finds the one that a swap has built. The scene owns the objects, and the menu
 * is no longer alive one frame after a swap away from it.
 */
#pragma once
// Shared by the page tests: a headless engine stepped at 0.05 s a frame (a 0.2 s fade is four
// frames), an interface canvas with the page manager, navigation, both pop-ups and a menu page,
// built the way the shipped scene wires them but from bare widgets.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/GameContent.h"
#include "common/IUIPageHandler.h"
#include "interface/IncentivePopUp.h"
#include "interface/Navigation.h"
#include "interface/PopUp.h"
#include "interface/UI.h"
#include "match/GlobalData.h"
#include "platform/app/Engine.h"
#include "platform/scene/Input.h"
#include "platform/core/Log.h"
#include "platform/store/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

/// A page behaviour that counts the page messages and calls back at once, or keeps the callback.
struct RecordingPage : engine::Behaviour, IUIPageHandler {
    int enables = 0;
    int disablings = 0;
    // Tests clear this before a swap to hold the old page on screen.
    bool callBackAtOnce = true;
    // The page manager's callback, kept until the test calls it to end the exit. It is empty
    // before the message arrives, and calling an empty std::function throws, so check it first.
    std::function<void(bool)> pending;
    void OnUIEnable() override { ++enables; }
    void OnUIDisabling(std::function<void(bool)> isFinished) override {
        ++disablings;
        if (callBackAtOnce) {
            // Called from inside the message, which lets a swap without a curtain finish within
            // the Show call.
            isFinished(true);
        } else {
            pending = std::move(isFinished);
        }
    }
};

class PagesFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;

    PagesFixture() {
        engine::Log::SetEcho(false);
        // Keys and typed text reach the engine only through this source, so a test decides in
        // which frame a press arrives.
        e.SetInputSource(&input);
        engine::Scene& s = e.scene();
        s.BeginBuild();
        canvasObject = &s.CreateObject("Canvas");
        canvasObject->AddComponent<engine::ui::RectTransform>();
        auto& canvas = canvasObject->AddComponent<engine::ui::Canvas>();

        menu = &Child(*canvasObject, "MenuPage");
        menu->AddComponent<engine::ui::RectTransform>().Stretch();
        menuPage = &menu->AddComponent<RecordingPage>();

        engine::GameObject& curtain = Child(*canvasObject, "PageCurtain");
        curtain.AddComponent<engine::ui::RectTransform>().Stretch();
        auto& curtainImage = curtain.AddComponent<engine::ui::Image>();
        // Clear and inactive is also the state in which a finished swap leaves the curtain.
        curtainImage.color = {0, 0, 0, 0};
        curtain.SetActive(false);

        ui = &s.CreateObject("UI").AddComponent<UI>();
        ui->UICanvas = &canvas;
        ui->iLoadingPanel = &curtainImage;
        // Names matter here: a new page is named after its template, and the manager records the
        // previous page by matching names. The hand-built menu therefore shares the name
        // "MenuPage" with its template.
        ui->menuTemplate = Page("MenuPage");
        ui->gamePlayTemplate = Page("GamePlayPage");
        ui->gameOverTemplate = Page("GameOverPage");
        ui->purchaseTemplate = Page("PurchasePage");
        // The starting page is set directly instead of through Show, so no swap has run when a
        // test begins.
        ui->currentActivePage = menu;

        BuildPopUps();
        // The build ends only after BuildPopUps, when the pointers set above and in there are in
        // place.
        s.EndBuild();
    }

    // The parent is given at creation. The returned object belongs to the scene, so callers keep a
    // plain pointer or reference.
    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return e.scene().CreateObject(name, &parent.transform());
    }

    /// A page template whose root records its messages.
    static engine::Template Page(const std::string& name, bool callBackAtOnce = true) {
        // The flag is captured by value because the builder runs later, each time a page is made
        // from the template, when Page has long returned.
        return engine::Template(name, [callBackAtOnce](engine::GameObject& root) {
            root.AddComponent<engine::ui::RectTransform>();
            root.AddComponent<RecordingPage>().callBackAtOnce = callBackAtOnce;
        });
    }

    // Must run inside the constructor's build pass. Each component sits on a host object with its
    // canvas as a child, so hiding the canvas leaves the component active and able to react to
    // keys or run a close.
    void BuildPopUps() {
        engine::Scene& s = e.scene();
        engine::GameObject& host = s.CreateObject("PopUpRoot");
        popUp = &host.AddComponent<PopUp>();
        engine::GameObject& canvas = Child(host, "PopUp");
        popUp->canvas = &canvas.AddComponent<engine::ui::Canvas>();
        popUp->panel = &Child(canvas, "Backdrop").AddComponent<engine::ui::Image>();
        popUp->popUpBox = &Child(canvas, "Box");
        popUp->revivePopUp = &Child(canvas, "ReviveBox");
        popUp->details = &Child(*popUp->popUpBox, "PopUpDetails").AddComponent<engine::ui::Text>();
        popUp->submit = &Child(*popUp->popUpBox, "PopUpSubmit");
        popUp->cancel = &Child(*popUp->popUpBox, "PopUpCancel");
        // The captions are children of their buttons, so hiding a button hides its text as well.
        popUp->submitTextValue = &Child(*popUp->submit, "Caption").AddComponent<engine::ui::Text>();
        popUp->cancelTextValue = &Child(*popUp->cancel, "Caption").AddComponent<engine::ui::Text>();
        popUp->revivePopUp->SetActive(false);

        engine::GameObject& incentiveHost = s.CreateObject("IncentiveRoot");
        incentive = &incentiveHost.AddComponent<IncentivePopUp>();
        engine::GameObject& incentiveCanvas = Child(incentiveHost, "IncentivePopUp");
        incentive->canvas = &incentiveCanvas.AddComponent<engine::ui::Canvas>();
        incentive->panel = &Child(incentiveCanvas, "Backdrop").AddComponent<engine::ui::Image>();
        // The reward box and the coin box share one canvas and one backdrop; opening one has to
        // hide the other.
        incentive->popUpBox = &Child(incentiveCanvas, "RewardBox");
        incentive->coinPopUpBox = &Child(incentiveCanvas, "CoinBox");
        incentive->details = &Child(*incentive->popUpBox, "IncentiveDetails").AddComponent<engine::ui::Text>();
        incentive->characterHolder = &Child(*incentive->popUpBox, "Holder");
        engine::GameObject& button = Child(*incentive->popUpBox, "IncentiveButton");
        incentive->buttonTextValue = &Child(button, "Caption").AddComponent<engine::ui::Text>();
        incentive->watchAd = &Child(*incentive->coinPopUpBox, "CoinBoxWatchAd");

        engine::GameObject& navObject = s.CreateObject("Navigation");
        nav = &navObject.AddComponent<Navigation>();
        engine::GameObject& navCanvas = Child(navObject, "LoadingCanvas");
        nav->canvas = &navCanvas.AddComponent<engine::ui::Canvas>();
        nav->panel = &Child(navCanvas, "LoadingCurtain").AddComponent<engine::ui::Image>();
        // The load curtain starts down; LoadScene raises it.
        navCanvas.SetActive(false);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) e.Frame(kDt);
    }
    /// Frames until `done` holds (at most `limit`); the number run.
    int FramesUntil(const std::function<bool()>& done, int limit = 200) {
        int n = 0;
        // The condition is tested before each frame, so one that already holds returns 0. The
        // default limit of 200 frames is ten seconds. Reaching the limit is no failure in itself,
        // so callers check the condition or the count afterwards.
        while (!done() && n < limit) {
            e.Frame(kDt);
            ++n;
        }
        return n;
    }
    // Looks the page up afresh on each call, since a pointer kept across a swap would mean the old
    // page. Gives null when there is no page or it is not a RecordingPage.
    RecordingPage* CurrentPage() const {
        engine::GameObject* page = ui->currentActivePage.Get();
        return page ? page->GetComponent<RecordingPage>() : nullptr;
    }

    // Declared first, so it is destroyed last. The pointers below own nothing.
    engine::Engine e;
    engine::ScriptedInput input;
    engine::GameObject* canvasObject = nullptr;
    engine::GameObject* menu = nullptr;
    RecordingPage* menuPage = nullptr;
    UI* ui = nullptr;
    PopUp* popUp = nullptr;
    IncentivePopUp* incentive = nullptr;
    Navigation* nav = nullptr;
};
