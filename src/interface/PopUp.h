#pragma once
// PopUp: the game's one modal message box — a dimmed backdrop, a message and up to two buttons
// (submit, cancel), each answering the caller through a callback once the box has gone. It zooms
// in with a small overshoot (0.4 s; IsOpen turns true after the first 0.2 s) and out again (0.4 s);
// the backdrop fades to its dim over 0.2 s as the box comes and away as it goes.
// The same canvas holds an alternative revive box, opened and closed without animation.
//
// Only one message is held at a time: a new Open replaces text, buttons and callbacks. An Open that
// arrives while the box is closing waits for that close to end (its callback runs first) and then
// opens, so the box is never left half shown; an Open made by that callback itself wins over the
// waiting one, being the later.
//
//   PopUp::Instance->Open("", "Enjoying the game?", "YES", "NO", false,
//                         [](bool) { OpenStorePage(); }, [](bool) {});
//   PopUp::Instance->Open("", "Network problem", "", "OK", false, {}, {});   // one button

#include <functional>
#include <string>

#include "platform/core/PerRun.h"
#include "services/MessageBox.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class PopUp : public engine::Behaviour, public MessageBox {
public:
    using Callback = std::function<void(bool)>;

    /// The pop-up that woke first; empty when there is none.
    static inline engine::PerRun<engine::Ref<PopUp>> Instance;

    engine::Ref<engine::ui::Canvas> canvas;            ///< the pop-up's canvas; inactive while closed
    engine::Ref<engine::ui::Image> panel;              ///< the backdrop; alpha 0.7 while open
    engine::Ref<engine::GameObject> popUpBox;          ///< the message box
    engine::Ref<engine::GameObject> revivePopUp;       ///< the alternative revive box
    engine::Ref<engine::ui::Image> reviveSliceImage;   ///< a picture in the revive box
    engine::Ref<engine::GameObject> submit, cancel;    ///< the two buttons
    engine::Ref<engine::ui::Text> submitTextValue, cancelTextValue;   ///< their captions
    engine::Ref<engine::ui::Text> details;             ///< the message
    bool isOpen = false;                               ///< a box is shown (the overshoot is over)
    bool cancelAnimation = false;                      ///< the last Open asked for no animation
    Callback isSubmitClicked, isCancelClicked;         ///< the current caller's callbacks

    /// Shows `details` with a submit button captioned submitTextValue and a cancel button captioned
    /// cancelTextValue; an empty caption hides its button. `title` is not shown (the box has none).
    /// With cancelAnimation the box appears at once. Plays the pop-up sound.
    void Open(const std::string& title, const std::string& details, const std::string& submitTextValue,
              const std::string& cancelTextValue, bool cancelAnimation, Callback isSubmitClicked,
              Callback isCancelClicked) override;
    /// Shows the box at once, fully open.
    void OpenWithoutAnimation();
    /// Shows the revive box instead of the message box, at once, with its two callbacks.
    void OpenRevivePopUp(Callback isSubmitClicked, Callback isCancelClicked);
    /// Closes: the message box zooms out and isClicked(true) runs after it has gone; the revive box
    /// closes at once and calls back at once. An absent callback is skipped.
    void Close(Callback isClicked = {});
    /// The submit button: the button sound, then close and answer the submit callback (without
    /// animation: the callback first, then the close).
    void Submit();
    /// The cancel button: the button sound, then close and answer the cancel callback.
    void Cancel();
    /// True while a box is shown (false during the first 0.2 s of the opening and once closing ends).
    bool IsOpen() const { return isOpen; }
    /// Fades the backdrop to `alpha` over 0.2 s (from 0 when alpha is exactly 1).
    void FadePanel(float alpha);

protected:
    void Awake() override;

private:
    engine::Routine Opening();
    engine::Routine Closing(Callback isClicked);
    void SetPanelAlpha(float alpha);
    void FadePanelTo(float alpha);   // over 0.2 s, replacing a fade under way
    void ShowMessage();

    struct Message {
        std::string details, submitText, cancelText;
        bool cancelAnimation = false;
        Callback onSubmit, onCancel;
    };
    Message message_;               // what the box shows (or will show once a close ends)
    bool closing_ = false;          // a closing routine runs
    bool openWaiting_ = false;      // an Open arrived while closing: shown when the close ends
    engine::RoutineHandle opening_, settle_, panelFade_;
};
