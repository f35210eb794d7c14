/*
 * Runs the message box as a small state machine over routines: an Open is first stored whole in
 * message_, then ShowMessage copies it to the labels and callbacks and either starts Opening or
 * shows the box at once. Close starts Closing, which ends by calling back and showing a message
 * that waited. The handles opening_, settle_ and panelFade_ let a newer step stop an older one
 * before both write the same scale or alpha. The revive box shares the canvas, isOpen and the two
 * callbacks but runs none of these routines.
 */
#include "interface/PopUp.h"

#include "common/tween/Actions.h"
#include "platform/scene/GameObject.h"
#include "services/SoundManager.h"

namespace {

// Takes a pointer to member, so the source is read from the manager only once the manager is known
// to exist.
void Play(engine::Ref<engine::AudioSource> SoundManager::*source) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->*source);
}

}  // namespace

void PopUp::Awake() {
    if (Instance && Instance.Get() != this) return;
    Instance = this;
    MessageBox::Register(*this, *this);
    if (canvas) canvas->gameObject().SetActive(false);
}

void PopUp::Open(const std::string& title, const std::string& detailsText, const std::string& submitText,
                 const std::string& cancelText, bool noAnimation, Callback onSubmit, Callback onCancel) {
    (void)title;   // the box has no title label; callers pass an empty text
    message_ = {detailsText, submitText, cancelText, noAnimation, std::move(onSubmit), std::move(onCancel)};
    // While a close runs only message_ changes: the shrinking box keeps its old text, and Closing
    // holds its own copy of the callback it must answer. A further Open in that time overwrites
    // the one waiting.
    if (closing_) {
        openWaiting_ = true;   // shown by the closing routine once the box is gone
        return;
    }
    ShowMessage();
}

void PopUp::ShowMessage() {
    openWaiting_ = false;
    if (revivePopUp) revivePopUp->SetActive(false);
    if (popUpBox) popUpBox->SetActive(true);
    Play(&SoundManager::popUp);

    isSubmitClicked = message_.onSubmit;
    isCancelClicked = message_.onCancel;
    cancelAnimation = message_.cancelAnimation;
    if (details) details->text = message_.details;

    // Both buttons go off first, so none is left over from the previous message: with captions ""
    // and "OK" only cancel comes back on.
    if (submit) submit->SetActive(false);
    if (cancel) cancel->SetActive(false);
    if (!message_.submitText.empty()) {
        if (submitTextValue) submitTextValue->text = message_.submitText;
        if (submit) submit->SetActive(true);
    }
    if (!message_.cancelText.empty()) {
        if (cancelTextValue) cancelTextValue->text = message_.cancelText;
        if (cancel) cancel->SetActive(true);
    }

    StopRoutine(opening_);   // a second Open while opening starts the zoom afresh
    if (cancelAnimation) {
        OpenWithoutAnimation();
    } else {
        opening_ = StartRoutine(Opening());
    }
}

void PopUp::OpenWithoutAnimation() {
    if (canvas) canvas->gameObject().SetActive(true);
    StopRoutine(panelFade_);
    SetPanelAlpha(0.7f);
    if (popUpBox) popUpBox->transform().SetLocalScale({1, 1, 0});
    isOpen = true;
}

void PopUp::OpenRevivePopUp(Callback onSubmit, Callback onCancel) {
    if (popUpBox) popUpBox->SetActive(false);
    if (canvas) canvas->gameObject().SetActive(true);
    if (revivePopUp) revivePopUp->SetActive(true);
    isSubmitClicked = std::move(onSubmit);
    isCancelClicked = std::move(onCancel);
    isOpen = true;
}

void PopUp::Close(Callback isClicked) {
    if (revivePopUp && revivePopUp->activeSelf()) {
        revivePopUp->SetActive(false);
        if (canvas) canvas->gameObject().SetActive(false);
        isOpen = false;
        // Called last, so a box opened by the callback keeps the canvas and isOpen state it sets.
        if (isClicked) isClicked(true);
        return;
    }
    if (closing_) return;   // already going: the first close's callback stands
    StopRoutine(opening_);
    StopRoutine(settle_);   // the settle of the opening would fight the closing zoom
    closing_ = true;
    StartRoutine(Closing(std::move(isClicked)));
}

void PopUp::Submit() {
    Play(&SoundManager::button);
    if (cancelAnimation) {
        if (isSubmitClicked) isSubmitClicked(true);
        Close();
    } else {
        Close(isSubmitClicked);
    }
}

void PopUp::Cancel() {
    Play(&SoundManager::button);
    Close(isCancelClicked);
}

void PopUp::FadePanel(float alpha) {
    if (alpha == 1) SetPanelAlpha(0);
    if (panel) StartRoutine(Actions::FadeTo(panel, alpha, 0.2f));
}

engine::Routine PopUp::Opening() {
    // Read before the canvas is activated, as afterwards it would be true every time. A message
    // replaced on screen thus keeps its backdrop, say at 0.7, instead of dropping to 0.
    const bool shown = canvas && canvas->gameObject().activeSelf();
    if (canvas) canvas->gameObject().SetActive(true);
    if (!shown) SetPanelAlpha(0);   // a backdrop coming up starts clear
    FadePanelTo(0.7f);
    if (popUpBox) {
        popUpBox->transform().SetLocalScale({0, 0, 0});
        co_await Actions::ZoomTo(popUpBox, {1.1f, 1.1f, 0}, 0.2f);
        // Not awaited: isOpen turns true while the settle from 1.1 to 1 still has 0.2 s to run, so
        // the handle is kept for Close to stop it.
        settle_ = StartRoutine(Actions::ZoomTo(popUpBox, {1, 1, 0}, 0.2f));
    }
    isOpen = true;
}

engine::Routine PopUp::Closing(Callback isClicked) {
    FadePanelTo(0);
    if (popUpBox) {
        co_await Actions::ZoomTo(popUpBox, {1.1f, 1.1f, 0}, 0.2f);
        co_await Actions::ZoomTo(popUpBox, {0, 0, 0}, 0.2f);
    }
    if (canvas) canvas->gameObject().SetActive(false);
    isOpen = false;
    closing_ = false;
    // Copied and cleared before the callback runs; with closing_ already false, an Open made there
    // is shown at once instead of waiting.
    const bool waiting = openWaiting_;
    openWaiting_ = false;
    if (isClicked) isClicked(true);
    // An Open made by the callback is the later one and has already been shown.
    if (waiting && !isOpen && !opening_) ShowMessage();
}

void PopUp::FadePanelTo(float alpha) {
    StopRoutine(panelFade_);   // a close during the opening's fade: the later fade wins
    if (panel) panelFade_ = StartRoutine(Actions::FadeTo(panel, alpha, 0.2f));
}

void PopUp::SetPanelAlpha(float alpha) {
    if (!panel) return;
    engine::Color c = panel->color;
    c.a = alpha;
    panel->color = c;
}
