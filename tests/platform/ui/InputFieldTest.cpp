/*
 * Drives a text input field through simulated taps, typing and key presses, and checks its text,
 * its callbacks, the on-screen keyboard requests and where the caret stands. The fixture builds
 * the field with a label and a placeholder inside it and a button further down, and its listeners
 * append what they hear to vectors that the tests compare whole, so an extra or missing call fails
 * as surely as a wrong one. Typed input reaches the field when a frame runs, and it lands only
 * after a tap has given the field focus. The last tests measure the caret against font widths and
 * against the quads of a built draw list.
 */
#include <gtest/gtest.h>

#include "platform/text/FontAtlas.h"
#include "platform/scene/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "tests/platform/ui/UiFixture.h"

using engine::Key;
using engine::Vec2;
using engine::ui::InputField;
using engine::ui::Text;

namespace {

class InputFieldTest : public UiFixture {
protected:
    // The base fixture goes first, because the boxes are created in its scene. Label and hint are
    // children of the field's box, so a tap on the field may land on either of them and still has
    // to count as the field's. The button gives presses elsewhere a real element to hit.
    void SetUp() override {
        UiFixture::SetUp();
        engine::ui::RectTransform& box = Box("NameField", kField, {600, 120});
        field = &box.gameObject().AddComponent<InputField>();
        label = &Label("Text", box);
        hint = &Label("Placeholder", box);
        hint->text = "YOUR NAME";
        field->textComponent = label;
        field->placeholder = hint;
        field->onValueChanged.Add([this](std::string v) { changes.push_back(v); });
        field->onEndEdit.Add([this](std::string v) { ends.push_back(v); });
        Box("Elsewhere", kElsewhere, {300, 150}).gameObject().AddComponent<engine::ui::Button>();
        engine::Input::SetTextInputHook([this](bool on) { keyboard.push_back(on); });
    }
    // The hook captures this fixture, so it is replaced before text input is switched off;
    // otherwise that switch would be recorded as one more keyboard request. Input's state is
    // static and outlives the test, hence the reset for tests that end with the field still
    // focused.
    void TearDown() override {
        engine::Input::SetTextInputHook({});
        if (engine::Input::textInputActive()) engine::Input::SetTextInputActive(false);
        UiFixture::TearDown();
    }
    // Stretched over its parent, so the label's left edge is also the field's, which the caret
    // tests rely on.
    Text& Label(const std::string& name, engine::ui::RectTransform& parent) {
        engine::GameObject& o = e.scene().CreateObject(name, &parent.transform());
        o.AddComponent<engine::ui::RectTransform>().Stretch();
        Text& t = o.AddComponent<Text>();
        t.alignment = engine::ui::TextAlign::MiddleLeft;
        return t;
    }
    // The whole string arrives in one frame, so it counts as one edit and gives one change however
    // many characters it holds.
    void Type(const std::string& s) { input.Type(s); e.Frame(kDt); }
    void PressKey(Key k) { input.PressKey(k); e.Frame(kDt); }
    // The ASSERT returns from this helper only: the calling test is marked failed but runs on.
    void Focus() {
        Tap(kField);
        ASSERT_TRUE(field->isFocused());
    }
    // Looked up by name under the label at every call and null when there is none. Tests that read
    // its rectangle directly must focus the field first.
    engine::GameObject* Caret() {
        engine::Transform* t = label->transform().Find("Caret");
        return t ? &t->gameObject() : nullptr;
    }
    // The caret can be hidden by its object, by a parent or by its image alone, so all three must
    // be on.
    bool CaretShown() {
        engine::GameObject* c = Caret();
        return c && c->activeInHierarchy() && c->GetComponent<engine::ui::Image>()->enabled();
    }

    // Centres in reference units, y down. The field covers x 240 to 840 and y 540 to 660, so a
    // press 200 to the left, at x 340, is still on it.
    static inline const Vec2 kField{540, 600};
    static inline const Vec2 kElsewhere{540, 1400};
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes, ends;
    // One entry per request: true when the keyboard is asked for, false when it is sent away.
    std::vector<bool> keyboard;
};

TEST_F(InputFieldTest, ATapFocusesItAndTypingEditsWholeCharacters) {
    EXPECT_TRUE(hint->enabled());
    Type("ignored");
    EXPECT_EQ(field->text, "") << "typing goes nowhere before the field has focus";

    Focus();
    EXPECT_EQ(keyboard, std::vector<bool>{true}) << "the on-screen keyboard is asked for";
    EXPECT_TRUE(CaretShown());

    Type("Zoë");
    EXPECT_EQ(field->text, "Zoë");
    EXPECT_EQ(label->text, "Zoë");
    EXPECT_FALSE(hint->enabled()) << "the placeholder goes once there is text";
    PressKey(Key::Backspace);
    EXPECT_EQ(field->text, "Zo") << "the two bytes of ë go together";
    // Two characters in one frame: a single change to "Zo日本", then Backspace takes the three bytes
    // of 本 together.
    Type("日本");
    PressKey(Key::Backspace);
    EXPECT_EQ(field->text, "Zo日");
    for (int i = 0; i < 4; ++i) PressKey(Key::Backspace);   // one more than there is
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(hint->enabled()) << "empty again: the placeholder is back";
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zo", "Zo日本", "Zo日", "Zo", "Z", ""}))
        << "one change per edit, none for a Backspace on an empty field";
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, TheLimitCountsCharactersAndOnlyPrintableWellFormedTextGetsIn) {
    struct Case {
        const char* name;
        // Counted in characters, not bytes; 0 means no limit.
        int limit;
        std::string typed;
        std::string kept;
    };
    // In the malformed row, \xff can start no character, and \xe6\x97 is a three-byte character
    // missing its last byte: the y after it must survive rather than be swallowed as that byte.
    const std::vector<Case> cases = {
        {"three two-byte letters fill a limit of three", 3, "ééé", "ééé"},
        {"a fourth is refused", 3, "éééx", "ééé"},
        {"a limit cuts within one frame's typing", 2, "日本語", "日本"},
        {"no limit", 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"tabs, new lines and escapes are dropped", 0, "a\tb\nc\x1b\x7f", "abc"},
        {"malformed bytes are dropped, not half-kept", 0, std::string("x\xff") + "\xe6\x97" + "y", "xy"},
        {"a real replacement character is kept", 0, "\xef\xbf\xbd", "\xef\xbf\xbd"},
        // Marks, embeddings, overrides and isolates reorder the text around them unseen: a name
        // holding U+202E reads backwards in the ranking.
        {"bidirectional controls are dropped", 0,
         "a\u202Eb\u202Ac\u202Dd\u200Ee\u200Ff\u2066g\u2067h\u2068i\u2069j\u061Ck", "abcdefghijk"},
        {"bidirectional controls take no room under the limit", 3, "\u202E\u2066x\u200Fyz", "xyz"},
        {"letters of right-to-left scripts are kept", 0, "\u05E9\u05DC\u05D5\u05DD", "\u05E9\u05DC\u05D5\u05DD"},
    };
    for (const Case& c : cases) {
        field->SetTextWithoutNotify("");
        field->characterLimit = c.limit;
        Focus();
        Type(c.typed);
        EXPECT_EQ(field->text, c.kept) << c.name;
        EXPECT_EQ(InputField::CharacterCount(field->text), InputField::CharacterCount(c.kept)) << c.name;
        // Ends the edit, so the next case's tap starts a fresh one.
        PressKey(Key::Return);
    }

    // Typing past the limit says how much it lost, so the field can show why the keys did nothing.
    std::vector<int> cut;
    // Added after the table above, so its refused characters are not in the count. The trace: "ab"
    // leaves room for one, c takes it and d and e are lost (2), f is lost (1), then Backspace
    // makes room and g goes in unreported.
    field->onCharacterLimit.Add([&cut](int dropped) { cut.push_back(dropped); });
    field->SetTextWithoutNotify("");
    field->characterLimit = 3;
    Focus();
    Type("ab");
    Type("cde\t");   // the tab was never going in: two dropped, not three
    Type("f");
    PressKey(Key::Backspace);
    Type("g");
    EXPECT_EQ(field->text, "abg");
    EXPECT_EQ(cut, (std::vector<int>{2, 1})) << "only typing that was cut is reported";
    PressKey(Key::Return);

    // Set by code: cleaned and cut the same way, and quietly.
    changes.clear();
    field->characterLimit = 4;
    // The new line is dropped and the rest cut to four characters, which are six bytes here.
    field->SetTextWithoutNotify("Ünïcode\n");
    EXPECT_EQ(field->text, "Ünïc");
    EXPECT_EQ(label->text, "Ünïc");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(cut.size(), 2u) << "a value set by code is not the player's typing";
    field->SetText("Bob");
    EXPECT_EQ(changes, std::vector<std::string>{"Bob"});
}

TEST_F(InputFieldTest, AnEditEndsWithReturnOrAPressElsewhereButNotAPressOnTheField) {
    struct Case {
        const char* name;
        int how;   // 0 Return, 1 press on another element, 2 press on empty screen, 3 field switched off
    };
    const std::vector<Case> cases = {{"Return", 0}, {"a press on a button", 1}, {"a press on nothing", 2}, {"the page closed", 3}};
    for (const Case& c : cases) {
        // Focus adds a true to the keyboard log, so both logs start empty for each way of ending.
        ends.clear();
        keyboard.clear();
        field->gameObject().SetActive(true);
        field->SetTextWithoutNotify("");
        Focus();
        Type("Ann");
        // A press on the field itself, even on its label, keeps the edit going.
        Tap(kField + Vec2(-200, 0));
        EXPECT_TRUE(field->isFocused()) << c.name;
        // Cases 1 and 2 press without releasing: the checks below then prove that the press itself
        // ends the edit, not the release.
        switch (c.how) {
            case 0: PressKey(Key::Return); break;
            case 1: Press(kElsewhere); break;
            case 2: Press({60, 1850}); break;
            case 3: field->gameObject().SetActive(false); break;
        }
        EXPECT_FALSE(field->isFocused()) << c.name;
        EXPECT_EQ(ends, std::vector<std::string>{"Ann"}) << c.name << ": submitted once";
        EXPECT_EQ(keyboard, (std::vector<bool>{true, false})) << c.name << ": the keyboard goes away";
        // Lets the pointer up before the next case taps the field.
        if (c.how == 1 || c.how == 2) Release();
        Type("x");
        EXPECT_EQ(field->text, "Ann") << c.name << ": typing after the edit ended goes nowhere";
        EXPECT_FALSE(CaretShown()) << c.name;
    }

    // A field that is not interactable does not take focus.
    field->gameObject().SetActive(true);
    field->interactable = false;
    Tap(kField);
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, TheCaretBlinksAtTheEndOfTheText) {
    Focus();
    auto caretX = [&] { return Caret()->GetComponent<engine::ui::RectTransform>()->GetReferenceRect().x; };
    const float left = label->GetComponent<engine::ui::RectTransform>()->GetReferenceRect().x;
    EXPECT_NEAR(caretX(), left, 0.5f) << "empty: at the start of the line";
    Type("WWW");
    // The 40 has to match the label's font size, which this test leaves at its default.
    EXPECT_NEAR(caretX(), left + engine::FontAtlas::Default().TextWidth("WWW", 40), 0.5f) << "after the last letter";

    // 0.85 blinks a second: shown for the first ~0.59 s, then hidden for as long; typing shows it again.
    EXPECT_TRUE(CaretShown());
    // A full blink takes 1 / 0.85, about 1.18 s, so 0.75 s falls in the hidden half between 0.59
    // and 1.18 s.
    e.Run(45, kDt);   // 0.75 s
    EXPECT_FALSE(CaretShown());
    Type("!");
    EXPECT_TRUE(CaretShown());
}

TEST_F(InputFieldTest, TheCaretStandsBeforeAnEmptyFieldsPlaceholderAndAfterTypedTextWhateverTheAlignment) {
    using engine::ui::TextAlign;
    engine::FontAtlas& font = engine::FontAtlas::Default();
    const engine::ui::Rect box = label->GetComponent<engine::ui::RectTransform>()->GetReferenceRect();
    // Where a line of `width` starts in the box, for each alignment.
    auto start = [&](int column, float width) {
        // The slack goes to the right, to both sides or to the left. In a box at x 240, 600 wide,
        // a line of 100 starts at 240, 490 or 740.
        return box.x + (column == 0 ? 0 : column == 1 ? (box.width - width) / 2 : box.width - width);
    };
    for (const TextAlign align : {TextAlign::MiddleLeft, TextAlign::MiddleCenter, TextAlign::MiddleRight}) {
        // Relies on TextAlign listing left, centre and right in that order within each row.
        const int column = static_cast<int>(align) % 3;
        label->alignment = hint->alignment = align;
        field->SetTextWithoutNotify("");
        Focus();
        e.Frame(kDt);
        const engine::ui::Rect empty = Caret()->GetComponent<engine::ui::RectTransform>()->GetReferenceRect();
        const float hintStart = start(column, font.TextWidth(hint->text, static_cast<float>(hint->fontSize)));
        if (column == 0) {
            EXPECT_NEAR(empty.x, box.x, 0.5f) << "left-aligned: at the start of the line, where the hint starts too";
        } else {
            // The caret's right edge may touch the hint's start but not pass it, and may stand at
            // most three caret widths before it.
            EXPECT_LE(empty.x + empty.width, hintStart + 0.5f) << "column " << column << ": the caret cuts into the placeholder";
            EXPECT_GT(empty.x + empty.width, hintStart - 3 * empty.width) << "column " << column << ": the caret is far from the hint";
        }

        Type("Al");
        const engine::ui::Rect typed = Caret()->GetComponent<engine::ui::RectTransform>()->GetReferenceRect();
        const float width = font.TextWidth("Al", static_cast<float>(label->fontSize));
        const float end = start(column, width) + width;
        // A right-aligned line ends on the box's own edge, so the caret lines up its right side
        // there instead of starting past it.
        if (column == 2) {
            EXPECT_NEAR(typed.x + typed.width, end, 0.5f) << "right-aligned: at the line's end";
        } else {
            EXPECT_NEAR(typed.x, end, 0.5f) << "column " << column << ": right after the last letter";
        }
        PressKey(Key::Return);
    }
}

TEST_F(InputFieldTest, ALongNameShrinksToFitItsFieldAndTheCaretStandsPastItsLastLetter) {
    // The menu's name field: 16 characters, Chinese as wide as they come.
    field->characterLimit = 16;
    label->shrinkToFit = true;
    label->fontSize = 46;
    // Sixteen characters in 48 bytes: exactly at the limit, so none may be lost.
    const std::string name = "王小明王小明王小明王小明王小明王";
    engine::UiDrawList list;
    for (const char* typed : {"Ann", name.c_str()}) {
        field->SetTextWithoutNotify("");
        Focus();
        Type(typed);
        // The caret may need a few frames to show after typing; three are allowed before the test
        // gives up.
        for (int i = 0; i < 3 && !CaretShown(); ++i) e.Frame(kDt);
        ASSERT_TRUE(CaretShown()) << typed;
        list.Build(e.scene(), engine::FontAtlas::Default());
        const auto* labelRect = label->GetComponent<engine::ui::RectTransform>();
        const engine::ui::Rect box = labelRect->GetScreenRect();
        // A glyph's quad holds its distance field's margin round the letter's ink.
        const float drawnLine = label->FittedLineHeight(engine::FontAtlas::Default(), static_cast<float>(label->fontSize),
                                                        labelRect->rect().width) *
                                box.width / labelRect->rect().width;
        // The padding is given at the baked line height, so it shrinks with the drawn line: at
        // half the baked height the margin is half the padding.
        const float margin = drawnLine * engine::FontAtlas::kPadding / engine::FontAtlas::kBakePixels;
        float lettersEnd = box.xMin(), caretStart = 0;
        int letters = 0;
        for (const engine::UiDrawList::Quad& q : list.quads()) {
            // One quad per character, so the count below also shows that no letter was left
            // undrawn.
            if (q.graphic == label) {
                ++letters;
                lettersEnd = std::max(lettersEnd, q.rect.xMax());
                EXPECT_GE(q.rect.xMin() + margin, box.xMin()) << typed << ": a letter outside the field";
                EXPECT_LE(q.rect.xMax() - margin, box.xMax()) << typed << ": a letter outside the field";
            } else if (q.graphic && q.graphic->gameObject().name == "Caret") {
                caretStart = q.rect.xMin();
            }
        }
        EXPECT_EQ(letters, engine::ui::InputField::CharacterCount(typed)) << typed;
        // Measured from the last letter's ink, not its quad: the caret may stand inside the quad's
        // empty margin, but no further right of the quad than a fifth of the label's height.
        EXPECT_GE(caretStart, lettersEnd - margin) << typed << ": the caret is drawn over a letter";
        EXPECT_LE(caretStart, lettersEnd + 0.2f * box.height) << typed << ": the caret is far from the name";
        PressKey(Key::Return);
    }
}

}  // namespace
