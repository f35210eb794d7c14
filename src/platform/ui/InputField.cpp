#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/FontAtlas.h"
#include "platform/text/Utf8.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Unprintable.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine::ui {

namespace {

/// The well-formed, printable characters of `value`, at most `limit` of them (below 0: no limit).
std::string CleanText(const std::string& value, int limit) {
    std::string out;
    out.reserve(value.size());
    int count = 0;
    for (std::size_t pos = 0; pos < value.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8::Next(value, pos);
        // A replacement decoded from one byte is a malformed byte; a real U+FFFD takes three.
        if ((c == Utf8::kReplacement && pos - start == 1) || IsUnprintable(c)) continue;
        if (limit >= 0 && count >= limit) break;
        out.append(value, start, pos - start);
        ++count;
    }
    return out;
}

}  // namespace

int InputField::CharacterCount(const std::string& value) {
    int count = 0;
    for (std::size_t pos = 0; pos < value.size(); ++count) Utf8::Next(value, pos);
    return count;
}

std::string InputField::Clean(const std::string& value) const { return CleanText(value, characterLimit > 0 ? characterLimit : -1); }

// ---- focus ----

void InputField::ActivateInputField() {
    if (focused_ || !interactable || !isActiveAndEnabled()) return;
    focused_ = true;
    blinkStart_ = Time::unscaledTime();
    Input::SetTextInputActive(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    Input::SetTextInputActive(false);
    Refresh();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerDown(PointerEventData&) {
    // Taken so the press is this field's (a page's down handler behind it would otherwise take the
    // press, and the click that focuses the field would never come).
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

bool InputField::PressIsOnField() const {
    const Vec2 at = Input::mousePosition();
    if (EventSystem* events = EventSystem::current()) {
        // What the press actually hit: a pop-up lying over the field is "elsewhere" too.
        std::vector<Graphic*> hits;
        events->RaycastAll(events->CreatePointerEvent(at), hits);
        return !hits.empty() && hits.front()->transform().IsChildOf(transform());
    }
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt && RectTransform::RectangleContainsScreenPoint(*rt, at);
}

void InputField::OnDisable() {
    // A page closed while the player typed still submits what was typed, and the keyboard goes.
    // Other objects are left alone here: their activity may be changing in this very call.
    if (!focused_) return;
    focused_ = false;
    Input::SetTextInputActive(false);
    if (caret_) {
        if (Image* caret = caret_->GetComponent<Image>()) caret->SetEnabled(false);
    }
    onEndEdit.Invoke(text);
}

// ---- editing ----

void InputField::SetTextWithoutNotify(const std::string& value) {
    text = Clean(value);
    Refresh();
}

void InputField::SetText(const std::string& value) {
    const std::string before = text;
    SetTextWithoutNotify(value);
    if (text != before) onValueChanged.Invoke(text);
}

void InputField::Update() {
    if (!focused_) return;
    if (!interactable) {
        DeactivateInputField();
        return;
    }
    const std::string before = text;
    // Backspace before the typed text: the two rarely share a frame, and SDL's order is lost here.
    if (Input::GetKeyDown(Key::Backspace) && !text.empty()) {
        std::size_t last = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            last = pos;
            Utf8::Next(text, pos);
        }
        text.erase(last);
    }
    int dropped = 0;
    if (const std::string& typed = Input::inputString(); !typed.empty()) {
        const int room = characterLimit > 0 ? std::max(0, characterLimit - CharacterCount(text)) : -1;
        const std::string kept = CleanText(typed, room);
        if (room >= 0) dropped = CharacterCount(CleanText(typed, -1)) - CharacterCount(kept);
        text += kept;
    }
    if (text != before) {
        blinkStart_ = Time::unscaledTime();
        Refresh();
        onValueChanged.Invoke(text);
    }
    if (dropped > 0) onCharacterLimit.Invoke(dropped);
    if (!focused_) return;   // a handler ended the edit
    if (Input::GetKeyDown(Key::Return) || (Input::GetMouseButtonDown() && !PressIsOnField())) DeactivateInputField();
}

void InputField::LateUpdate() { Refresh(); }

// ---- showing ----

Image* InputField::Caret() {
    if (!textComponent) return nullptr;
    Transform& holder = textComponent->transform();
    if (caret_ && caret_->transform().parent() == &holder) return caret_->GetComponent<Image>();
    if (caret_) gameObject().scene().Destroy(*caret_);
    GameObject& made = gameObject().scene().CreateObject("Caret", &holder);
    made.AddComponent<RectTransform>();
    made.AddComponent<LayoutElement>().ignoreLayout = true;   // never a row of the label's own layout
    Image& image = made.AddComponent<Image>();
    image.raycastTarget = false;                               // presses reach the field beneath
    caret_ = &made;
    return &image;
}

void InputField::Refresh() {
    if (textComponent && textComponent->text != text) textComponent->text = text;
    if (placeholder && placeholder->enabled() != text.empty()) placeholder->SetEnabled(text.empty());
    if (!focused_ && !caret_) return;   // no caret until the first focus
    Image* caret = Caret();
    if (!caret) return;

    bool shown = focused_;
    if (shown && caretBlinkRate > 0 && std::isfinite(caretBlinkRate)) {
        const double period = 1.0 / caretBlinkRate;
        shown = std::fmod(Time::unscaledTime() - blinkStart_, period) < period / 2;
    }
    if (caret->enabled() != shown) caret->SetEnabled(shown);
    if (!focused_) return;

    // At the end of the text as the label lays it out: its width from the left, centre or right
    // edge, its line at the top, middle or bottom (reference units about the label's centre).
    // An empty field's caret stands where the placeholder's text begins: a centred hint would
    // otherwise have the caret cut through its middle.
    const Text& label = *textComponent;
    const auto* labelRect = label.GetComponent<RectTransform>();
    auto* rt = caret->GetComponent<RectTransform>();
    if (!labelRect || !rt) return;
    const Rect box = labelRect->rect();
    // A label that shrinks a long name to fit is measured at the size it is drawn at.
    const float lineHeight = label.FittedLineHeight(FontAtlas::Default(), static_cast<float>(std::max(0, label.fontSize)),
                                                    box.width);
    const float width = std::isfinite(caretWidth) ? std::max(0.0f, caretWidth) : 0.0f;
    const int align = static_cast<int>(label.alignment);
    const int column = align % 3, row = align / 3;
    const float half = std::max(0.0f, box.width / 2);
    float x = 0;
    if (!text.empty()) {
        const float textWidth = FontAtlas::Default().TextWidth(text, lineHeight, label.drawnFace());
        x = column == 0 ? -half + textWidth : column == 1 ? textWidth / 2 : half;
        x += column == 2 ? -width / 2 : width / 2;
    } else {
        const Text* hint = placeholder.Get();
        const bool hinted = hint && hint->enabled() && !hint->text.empty();
        const int hintColumn = hinted ? static_cast<int>(hint->alignment) % 3 : column;
        const float hintWidth = hinted ? FontAtlas::Default().TextWidth(hint->text, static_cast<float>(std::max(0, hint->fontSize)), hint->drawnFace()) : 0;
        x = hintColumn == 0 ? -half : hintColumn == 1 ? -hintWidth / 2 : half - hintWidth;
        x -= hintColumn == 0 ? -width / 2 : width;   // just before the hint's first letter, clear of it
    }
    // A line as wide as the box puts the caret just past its edge rather than over its last letter.
    x = std::clamp(x, -half - width, half + width);
    const float y = row == 0 ? box.height / 2 - lineHeight / 2 : row == 1 ? 0.0f : -box.height / 2 + lineHeight / 2;
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {width, lineHeight};
    caret->color = label.color;
}

}  // namespace engine::ui
