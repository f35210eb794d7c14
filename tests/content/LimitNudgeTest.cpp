// The menu's name field when the name is full: the 16th character is the last, the field shakes
// and says why, and then stands exactly where it stood.

#include <gtest/gtest.h>

#include "config/SettingsKeys.h"
#include "content/LimitNudge.h"
#include "match/PlayerController.h"
#include "platform/store/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLocate.h"
#include "tests/content/ContentFixture.h"

TEST_F(ContentFixture, TheNameFieldShakesAndSaysWhyWhenANameIsCutAt16Characters) {
    Start();
    e->Run(90, kFrame);   // the curtain lifts
    engine::GameObject* field = e->scene().Find("NameInput");
    ASSERT_TRUE(field);
    engine::Transform* hintAt = field->transform().parent()->Find("NameInputLimitHint");   // inactive: not found by name
    ASSERT_TRUE(hintAt);
    engine::GameObject* hint = &hintAt->gameObject();
    auto& rect = *field->GetComponent<engine::ui::RectTransform>();
    auto& image = *field->GetComponent<engine::ui::Image>();
    const engine::Vec2 rest = rect.anchoredPosition;
    const engine::Color colour = image.color;
    EXPECT_FALSE(hint->activeSelf());

    engine::Vec2 at;
    ASSERT_TRUE(engine::ui::UiLocate::Locate(e->scene(), "NameInput", at));
    input.Tap(at);
    e->Run(3, kFrame);
    ASSERT_TRUE(field->GetComponent<engine::ui::InputField>()->isFocused());
    input.Type("Bartholomew");   // 11: room to spare, no fuss
    e->Run(2, kFrame);
    EXPECT_FALSE(hint->activeSelf());

    input.Type("Jones-Smith");   // 5 more fit, 6 do not
    e->Run(6, kFrame);
    EXPECT_EQ(field->GetComponent<engine::ui::InputField>()->text, "BartholomewJones");
    EXPECT_TRUE(hint->activeSelf()) << "a cut name says why";
    EXPECT_NE(rect.anchoredPosition, rest) << "the field shakes";
    EXPECT_NE(image.color, colour) << "the field flashes";

    e->Run(30, kFrame);   // the shake is over, the hint still reads
    EXPECT_EQ(rect.anchoredPosition, rest) << "the field is back exactly where it stood";
    EXPECT_EQ(image.color, colour);
    EXPECT_TRUE(hint->activeSelf());
    e->Run(90, kFrame);
    EXPECT_FALSE(hint->activeSelf()) << "the hint goes by itself";

    input.PressKey(engine::Key::Return);
    e->Run(2, kFrame);
    EXPECT_EQ(engine::Settings::Get(PlayerController::PLAYER_NAME), "BartholomewJones") << "the 16 characters are stored";
}
