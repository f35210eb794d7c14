// The note a share leaves on screen: "SHARED!" once the picture went to the share plugin, the
// reason when the game could not make it, gone by itself a moment later, one at a time.

#include <gtest/gtest.h>

#include "content/Toast.h"
#include "platform/ui/Text.h"
#include "services/ShareAPI.h"
#include "services/SocialService.h"
#include "tests/content/ContentFixture.h"

class ToastTest : public ContentFixture {
protected:
    /// The text of the toast on screen; empty when none shows.
    std::string Shown() {
        engine::GameObject* o = e->scene().Find("ToastPillText");
        if (!o || !o->activeInHierarchy()) return "";
        auto* t = o->GetComponentInChildren<engine::ui::Text>();
        return t ? t->text : "";
    }
};

TEST_F(ToastTest, AShareEndsWithANoteSayingHowItWentThatGoesByItself) {
    Start();
    e->Run(30, kFrame);
    ASSERT_EQ(Shown(), "");

    // Headless there is no screen to capture: the share is refused, and the player is told why.
    ASSERT_TRUE(SocialService::Instance);
    SocialService::Instance->Share(false);
    e->Run(3, kFrame);
    EXPECT_EQ(Shown(), "NO SCREEN TO SHARE");

    // A share handed to the plugin replaces the note on screen rather than stacking on it.
    ShareAPI::ShareImage("title", "message", {}, "/nonexistent/shared_img.png");
    e->Run(2, kFrame);
    EXPECT_EQ(Shown(), "SHARED!");
    EXPECT_EQ(e->scene().FindAll(Toast::kName).size(), 1u);

    // Gone a little after its time, without a tap.
    e->Run(static_cast<int>((2 * Toast::kPopSeconds + 1.8f) / kFrame) + 10, kFrame);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(e->scene().Find(Toast::kName), nullptr);

    // Its pill taken away by something else: the toast goes with it rather than scaling nothing.
    Toast::Show(e->scene(), "SHARED!", engine::Color::White());
    e->Run(2, kFrame);
    ASSERT_NE(e->scene().Find("ToastPill"), nullptr);
    e->scene().Destroy(*e->scene().Find("ToastPill"));
    e->Run(2, kFrame);
    EXPECT_EQ(e->scene().Find(Toast::kName), nullptr);
}
