/*
 * Runs one overlay with two boxes through a small open and close state machine built on routines.
 * Open and OpenCoinPopUp both pass through BeginOpening, and ButtonAction, Cancel and Close
 * through StartToClose, so closing_ decides whether a request starts, waits or is dropped. An
 * opening can be interrupted by another opening or by a close, but a close runs to its end, calls
 * its callback and then starts the opening that waited. The handles opening_, settle_ and
 * panelFade_ are kept so that an older animation can be stopped before a newer one drives the same
 * object.
 */
#include "interface/IncentivePopUp.h"

#include "economy/AdService.h"
#include "common/tween/Actions.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "services/SoundManager.h"

void IncentivePopUp::Awake() {
    // A second overlay stops here: it neither takes over Instance nor registers as the coin box,
    // and its canvas is left as it is.
    if (Instance && Instance.Get() != this) return;
    Instance = this;
    CoinBox::Register(*this, *this);
    if (canvas) canvas->gameObject().SetActive(false);
    UseMainCamera();
}

void IncentivePopUp::Update() {
    // While a text field has the keyboard a C is a letter of what is typed, not a shortcut.
    if (engine::Input::GetKeyDown(engine::Key::C) && !engine::Input::textInputActive()) OpenCoinPopUp();
}

// Repeated at each animated opening, so the canvas follows a change of main camera; with no main
// camera it keeps the one it has.
void IncentivePopUp::UseMainCamera() {
    if (!canvas) return;
    if (engine::Camera* main = engine::Camera::main()) canvas->worldCamera = main;
}

void IncentivePopUp::Open(const std::string& detailsText, const std::string& caption, bool isToActiveCharacterHolder,
                          Callback isButtonClicked) {
    if (characterImage) characterImage->gameObject().SetActive(false);
    UseMainCamera();
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->popUp);
    // A close under way holds its own copy of the callback it was given, so replacing the stored
    // one here does not change what that close will run.
    isSubmitClicked = std::move(isButtonClicked);
    if (details) {
        details->text = detailsText;
        details->gameObject().SetActive(true);
    }
    if (characterHolder) characterHolder->SetActive(false);
    // Has to come after the lines that switch the message on and the holder off, since it reverses
    // both.
    if (isToActiveCharacterHolder) ActiveCharacterHolder();
    if (!caption.empty() && buttonTextValue) buttonTextValue->text = caption;
    BeginOpening(false);
}

void IncentivePopUp::ActiveCharacterHolder() {
    if (characterHolder) characterHolder->SetActive(true);
    if (details) details->gameObject().SetActive(false);
}

void IncentivePopUp::OpenCoinPopUp() {
    UseMainCamera();
    BeginOpening(true);
}

void IncentivePopUp::BeginOpening(bool isCoinPopUp) {
    // Only the latest request is remembered: a reward opening followed by a coin box opening
    // during the same close ends with just the coin box zooming in.
    if (closing_) {
        openWaiting_ = true;
        waitingIsCoinBox_ = isCoinPopUp;
        return;
    }
    StopRoutine(opening_);
    StopRoutine(settle_);
    opening_ = StartRoutine(StartToOpen(isCoinPopUp));
}

void IncentivePopUp::ButtonAction() { StartToClose(isSubmitClicked, false); }

void IncentivePopUp::Cancel(bool isCoinPopUp) { StartToClose(isSubmitClicked, isCoinPopUp); }

void IncentivePopUp::Close(Callback isClicked) { StartToClose(std::move(isClicked), false); }

void IncentivePopUp::StartToClose(Callback callback, bool isCoinPopUp) {
    if (closing_) return;   // one close at a time: its callback stands
    StopRoutine(opening_);
    StopRoutine(settle_);
    // Set before the routine starts because Closing clears it at its end, and with no box to zoom
    // Closing has nothing to wait for.
    closing_ = true;
    StartRoutine(Closing(std::move(callback), isCoinPopUp));
}

void IncentivePopUp::OpenWithoutAnimation() {
    if (canvas) canvas->gameObject().SetActive(true);
    // A fade still running would overwrite the alpha set next.
    StopRoutine(panelFade_);
    SetPanelAlpha(0.7f);
    if (popUpBox) popUpBox->transform().SetLocalScale({1, 1, 0});
    isOpen = true;
}

void IncentivePopUp::FadePanel(float alpha) {
    if (alpha == 1) SetPanelAlpha(0);
    if (panel) StartRoutine(Actions::FadeTo(panel, alpha, 0.2f));
}

engine::Routine IncentivePopUp::StartToOpen(bool isCoinPopUp) {
    // Read before the canvas is switched on. When a box is already up, the backdrop keeps its
    // present alpha instead of dropping to clear.
    const bool shown = canvas && canvas->gameObject().activeSelf();
    if (canvas) canvas->gameObject().SetActive(true);
    if (!shown) SetPanelAlpha(0);   // a backdrop coming up starts clear
    FadePanelTo(0.7f);
    if (popUpBox) popUpBox->transform().SetLocalScale({0, 0, 0});
    if (coinPopUpBox) coinPopUpBox->transform().SetLocalScale({0, 0, 0});
    engine::Ref<engine::GameObject> box;
    if (isCoinPopUp) {
        if (popUpBox) popUpBox->SetActive(false);
        if (coinPopUpBox) coinPopUpBox->SetActive(true);
        // Without a video the box says so, rather than offering a video with no button.
        const bool video = AdService::IsVideoAvailable();
        if (watchAd) watchAd->SetActive(video);
        if (noVideo) noVideo->SetActive(!video);
        box = coinPopUpBox;
    } else {
        if (popUpBox) popUpBox->SetActive(true);
        if (coinPopUpBox) coinPopUpBox->SetActive(false);
        box = popUpBox;
    }
    if (box) {
        co_await Actions::ZoomTo(box, {1.1f, 1.1f, 0}, 0.2f);
        // The settling runs on its own handle, so isOpen turns true after the first 0.2 s rather
        // than after 0.4 s. Once the opening has finished, stopping opening_ no longer reaches
        // this zoom, hence the separate stops of settle_.
        settle_ = StartRoutine(Actions::ZoomTo(box, {1, 1, 1}, 0.2f));
    }
    isOpen = true;
}

engine::Routine IncentivePopUp::Closing(Callback callback, bool isCoinPopUp) {
    FadePanelTo(0);
    engine::Ref<engine::GameObject> box = isCoinPopUp ? coinPopUpBox : popUpBox;
    // The back key closes with the reward box's routine whichever box is shown: zoom the one on
    // screen, so the coin box does not vanish without its zoom.
    if (!isCoinPopUp && coinPopUpBox && coinPopUpBox->activeSelf() && !(popUpBox && popUpBox->activeSelf())) box = coinPopUpBox;
    if (box) {
        co_await Actions::ZoomTo(box, {1.1f, 1.1f, 0}, 0.2f);
        co_await Actions::ZoomTo(box, {0, 0, 0}, 0.2f);
    }
    if (canvas) canvas->gameObject().SetActive(false);
    isOpen = false;
    // Cleared before the callback, so an opening made inside it starts at once instead of queueing
    // behind a close that is already over.
    closing_ = false;
    const bool waiting = openWaiting_;
    openWaiting_ = false;
    if (callback) callback(true);
    if (engine::GameObject* shown = showedCharacter.Get()) shown->scene().Destroy(*shown);
    // The waiting opening gives way when the callback has opened something itself: isOpen covers
    // OpenWithoutAnimation, opening_ an animated opening still in its first zoom.
    if (waiting && !isOpen && !opening_) BeginOpening(waitingIsCoinBox_);
}

void IncentivePopUp::FadePanelTo(float alpha) {
    StopRoutine(panelFade_);   // a close during the opening's fade: the later fade wins
    if (panel) panelFade_ = StartRoutine(Actions::FadeTo(panel, alpha, 0.2f));
}

void IncentivePopUp::SetPanelAlpha(float alpha) {
    if (!panel) return;
    engine::Color c = panel->color;
    c.a = alpha;
    panel->color = c;
}
