#pragma once
// IncentivePopUp: the overlay for rewards and coin offers — one dimmed backdrop with two
// alternative boxes: the reward box ("50 COINS!" and an OK button, or a character shown in its
// holder) and the coin box, whose watch-ad button shows only while a rewarded video is ready.
// Both zoom in and out like the message pop-up (0.4 s each; IsOpen after the first 0.2 s), over a
// backdrop that fades to its dim in 0.2 s and away on the close. The C
// key opens the coin box on any page. Its canvas is drawn through the main camera.
//
// As with the message pop-up, an opening asked for while a close runs waits for it to end.
//
//   IncentivePopUp::Instance->Open("50 COINS!", "OK", false, [](bool) {});

#include <functional>
#include <string>

#include "economy/CoinBox.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class IncentivePopUp : public engine::Behaviour, public CoinBox {
public:
    using Callback = std::function<void(bool)>;

    /// The overlay that woke first; empty when there is none.
    static inline engine::PerRun<engine::Ref<IncentivePopUp>> Instance;

    engine::Ref<engine::ui::Canvas> canvas;            ///< inactive while closed
    engine::Ref<engine::ui::Image> panel;              ///< the backdrop; alpha 0.7 while open
    engine::Ref<engine::GameObject> popUpBox;          ///< the reward box
    engine::Ref<engine::GameObject> coinPopUpBox;      ///< the coin box
    engine::Ref<engine::ui::Text> buttonTextValue;     ///< the reward box's button caption
    engine::Ref<engine::GameObject> characterHolder;   ///< where a character is shown in the reward box
    engine::Ref<engine::GameObject> watchAd;           ///< the coin box's watch-ad button
    engine::Ref<engine::GameObject> noVideo;           ///< shown in its place when no video can be played now
    engine::Ref<engine::ui::Text> details;             ///< the reward box's message
    engine::Ref<engine::GameObject> showedCharacter;   ///< a character placed in the holder; destroyed on close
    engine::Ref<engine::ui::Image> characterImage;     ///< a character picture in the reward box
    bool isOpen = false;
    Callback isSubmitClicked;                          ///< the reward box button's callback

    /// Opens the reward box with `details` (or the character holder) and a button captioned
    /// buttonTextValue (empty: the caption keeps its last text); isButtonClicked runs after the close.
    void Open(const std::string& details, const std::string& buttonTextValue, bool isToActiveCharacterHolder,
              Callback isButtonClicked);
    /// Shows the character holder instead of the message.
    void ActiveCharacterHolder();
    /// Opens the coin box (no sound).
    void OpenCoinPopUp() override;
    /// The reward box's button: closes it, then the stored callback.
    void ButtonAction();
    /// A close button: closes the given box, then the stored callback.
    void Cancel(bool isCoinPopUp);
    /// Closes the reward box, then isClicked.
    void Close(Callback isClicked);
    /// Starts the closing routine of a box (the coin box when isCoinPopUp): zoom out, hide, callback.
    void StartToClose(Callback callback, bool isCoinPopUp);
    /// True while a box is shown.
    bool IsOpen() const { return isOpen; }
    /// Shows the reward box at once, fully open.
    void OpenWithoutAnimation();
    /// Fades the backdrop to `alpha` over 0.2 s (from 0 when alpha is exactly 1).
    void FadePanel(float alpha);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine StartToOpen(bool isCoinPopUp);
    engine::Routine Closing(Callback callback, bool isCoinPopUp);
    void BeginOpening(bool isCoinPopUp);
    void UseMainCamera();
    void SetPanelAlpha(float alpha);
    void FadePanelTo(float alpha);   // over 0.2 s, replacing a fade under way

    bool closing_ = false;
    bool openWaiting_ = false;        // an opening asked for while closing
    bool waitingIsCoinBox_ = false;
    engine::RoutineHandle opening_, settle_, panelFade_;
};
