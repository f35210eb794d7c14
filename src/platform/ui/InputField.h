#pragma once
// InputField: a one-line text box the player types into (the menu's name field), as on a phone:
// a tap on it gives it focus (the on-screen keyboard comes up and a blinking caret shows at the end
// of the text), typing adds text, Backspace takes off the last character, Return — or a press
// anywhere else — ends the edit and submits it.
//
// It shows its value through `textComponent` and, while the value is empty, `placeholder` (both
// usually children of the field, laid over each other with the same alignment, so what is typed
// starts where the hint did; the field's own Image is what the tap hits). The caret is a thin
// Image the field creates under textComponent's object, named "Caret", drawn in the text's colour:
// after the last character, and in an empty field at the start of the placeholder's text, never
// inside it. Typing edits the end of the text only (no caret movement or selection: names are short).
// Typing that would pass characterLimit is cut there and raises onCharacterLimit, so the field
// can show the player why the last keys did nothing.
//
// Text is UTF-8. characterLimit counts characters (code points), not bytes, and Backspace never
// splits a multi-byte character. Typed control characters (new lines, tabs, the bidirectional
// controls such as U+202E) and malformed bytes are dropped, so what reaches onValueChanged,
// onEndEdit and the store is well-formed one-line text that reads in the order it was typed.
// Typed text arrives through engine::Input::inputString(); the keys through Input::GetKeyDown.
//
//   auto& field = nameBox.AddComponent<engine::ui::InputField>();
//   field.textComponent = label;      // a Text child
//   field.placeholder = hint;         // a Text child shown while empty
//   field.characterLimit = 12;
//   field.onEndEdit.Add(this, [this](std::string name) { SetName(name); });

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"

namespace engine::ui {

class Image;
class Text;

class InputField final : public Behaviour, public IPointerDownHandler, public IPointerClickHandler {
public:
    Ref<Text> textComponent;             ///< shows the value
    Ref<Text> placeholder;               ///< shown (enabled) only while the value is empty
    /// The value. Read it any time; writing it directly shows it from the next LateUpdate without
    /// raising events (SetText and SetTextWithoutNotify also clean and cut it).
    std::string text;
    int characterLimit = 0;              ///< most characters (code points) the value may hold; 0: no limit
    bool interactable = true;            ///< false: taps do not focus it (and a focused field lets go)
    float caretBlinkRate = 0.85f;        ///< caret blinks per second; 0: always shown while focused
    float caretWidth = 4;                ///< reference units
    Event<std::string> onValueChanged;   ///< the new value, after each frame's typing changed it (or SetText)
    Event<std::string> onEndEdit;        ///< the value, when an edit ends: Return, a press elsewhere, or switched off
    Event<int> onCharacterLimit;         ///< characters of a frame's typing dropped at characterLimit (at least 1)

    /// Has focus: typing goes here.
    bool isFocused() const { return focused_; }
    /// Gives it focus (as a tap does): the keyboard is asked for and the caret shows.
    void ActivateInputField();
    /// Ends the edit when focused: the keyboard is let go and onEndEdit raised with the value.
    void DeactivateInputField();
    /// Sets the value (cleaned and cut to characterLimit) and raises onValueChanged if it changed.
    void SetText(const std::string& value);
    /// Sets the value (cleaned and cut to characterLimit) without raising anything.
    void SetTextWithoutNotify(const std::string& value);

    /// How many characters (code points; each malformed byte counts as one) `value` holds.
    static int CharacterCount(const std::string& value);

protected:
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    /// `value` without control characters and malformed bytes, cut to characterLimit.
    std::string Clean(const std::string& value) const;
    /// True when this frame's press landed on this field (or something inside it).
    bool PressIsOnField() const;
    /// Shows the value or the placeholder, and places the caret.
    void Refresh();
    /// The caret, made (or moved) under textComponent's object when needed; nullptr without one.
    Image* Caret();

    bool focused_ = false;
    double blinkStart_ = 0;              // unscaled time the caret last showed solid (focus, an edit)
    Ref<GameObject> caret_;
};

}  // namespace engine::ui
