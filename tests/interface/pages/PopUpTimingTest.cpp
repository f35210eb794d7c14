// The message pop-up and the incentive pop-up: buttons, timing, callbacks after the close, and an
// Open that arrives while a close runs.

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ui/Image.h"
#include "tests/interface/pages/PagesFixture.h"

// Each test opens a box, steps frames of 0.05 s and samples scale, backdrop alpha or callback
// counts along the way. An animated Open shows the canvas at once but IsOpen() waits for the zoom;
// Cancel then starts a close, and the callback follows when the canvas is hidden. Without
// animation, and for the revive box, the answer comes within the call itself. The message pop-up
// makes an Open wait for a running close, so the first callback is delivered before the second
// message is shown.
class PopUpTiming : public PagesFixture {
protected:
    bool Shown() const { return popUp->canvas->gameObject().activeSelf(); }
};

TEST_F(PopUpTiming, IsOpenTurnsTrueOnlyAfterTheOvershoot) {
    popUp->Open("", "Hello", "YES", "NO", false, {}, {});
    EXPECT_TRUE(Shown());
    float seconds = 0;
    // The limit of two seconds turns a box that does not open into a failed check instead of an
    // endless loop.
    while (!popUp->IsOpen() && seconds < 2) {
        e.Frame(kDt);
        seconds += kDt;
        // The zoom may pass the full size by a tenth before it settles at 1.
        EXPECT_LE(popUp->popUpBox->transform().localScale().x, 1.1f + 1e-4f);
    }
    // The window is four to six frames. The small margin absorbs the rounding of summing 0.05 in
    // floats.
    EXPECT_GE(seconds, 0.2f - 1e-4f);
    EXPECT_LE(seconds, 0.3f + 1e-4f);
    // The box may still be shrinking back from the overshoot when IsOpen() turns true.
    Frames(10);
    EXPECT_FLOAT_EQ(popUp->popUpBox->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(popUp->panel->color.a, 0.7f);
}

TEST_F(PopUpTiming, EveryBackdropFadesToItsDimOverAFifthOfASecondAndAwayOnTheClose) {
    struct Case {
        const char* name;
        // Wrapping the calls lets three boxes with different open and close methods share one set
        // of checks. The last two cases use the same backdrop.
        std::function<void()> open, close;
        engine::ui::Image* backdrop;
    };
    const Case cases[] = {
        {"message", [&] { popUp->Open("", "Hello", "YES", "NO", false, {}, {}); }, [&] { popUp->Cancel(); }, popUp->panel.Get()},
        {"reward box", [&] { incentive->Open("50 COINS!", "OK", false, {}); }, [&] { incentive->ButtonAction(); },
         incentive->panel.Get()},
        {"coin box", [&] { incentive->OpenCoinPopUp(); }, [&] { incentive->Cancel(true); }, incentive->panel.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.backdrop->color.a = 0.7f;   // as built: the fade still starts clear
        c.open();
        std::vector<float> alphas{c.backdrop->color.a};   // one a frame of 0.05 s
        // With the sample taken before the loop this gives nine values, at 0 to 0.4 s, so an index
        // in the vector equals the number of frames run.
        for (int frame = 0; frame < 8; ++frame) {
            Frames(1);
            alphas.push_back(c.backdrop->color.a);
        }
        // A fade of four frames rises by 0.7 / 4 = 0.175 a frame, so the first sample may be one
        // step up at most.
        EXPECT_LE(alphas[0], 0.7f / 4 + 1e-4f) << "no jump to the dim";
        const auto dimmed = std::find_if(alphas.begin(), alphas.end(), [](float a) { return a >= 0.7f - 1e-4f; });
        // The fade takes 0.2 s, which is index 4, with one frame allowed either way. If the dim is
        // not reached, the index is 9 and the upper bound fails.
        const auto frames = dimmed - alphas.begin();
        EXPECT_GE(frames, 3) << "not before 0.15 s";
        EXPECT_LE(frames, 5) << "by 0.25 s";
        EXPECT_FLOAT_EQ(alphas.back(), 0.7f);
        EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end())) << "rising all the way";
        Frames(10);

        // Closed half way through the next opening: the fade out wins.
        c.close();
        Frames(20);
        EXPECT_FLOAT_EQ(c.backdrop->color.a, 0);
        c.open();
        // Two frames are 0.1 s, half of the fade. If the fade in kept running beside the fade out,
        // the alpha could end at 0.7 instead of 0.
        Frames(2);
        c.close();
        Frames(20);
        EXPECT_FLOAT_EQ(c.backdrop->color.a, 0);
    }
}

TEST_F(PopUpTiming, OneButtonNoticeCallsItsCallbackOnlyOnceTheBoxHasGone) {
    int cancels = 0;
    // An empty submit caption removes that button. The callback of the remaining one receives true
    // although it is reached through Cancel().
    popUp->Open("", "Network problem", "", "OK", false, {}, [&](bool ok) {
        EXPECT_TRUE(ok);
        EXPECT_FALSE(Shown());
        ++cancels;
    });
    EXPECT_FALSE(popUp->submit->activeSelf());
    EXPECT_TRUE(popUp->cancel->activeSelf());
    FramesUntil([&] { return popUp->IsOpen(); });
    popUp->Cancel();
    Frames(4);
    EXPECT_EQ(cancels, 0);   // still zooming out
    // Up to one more second. If the callback does not come, the count below fails.
    FramesUntil([&] { return cancels > 0; }, 20);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(popUp->IsOpen());
}

TEST_F(PopUpTiming, SubmitWithoutAnimationAnswersBeforeTheClose) {
    bool shownWhenCalled = false;
    popUp->Open("", "Share?", "YES", "NO", true, [&](bool) { shownWhenCalled = Shown(); }, {});
    EXPECT_TRUE(popUp->IsOpen());   // at once
    // No frame runs before the check, so the callback must have been called inside Submit(), with
    // the canvas still up.
    popUp->Submit();
    EXPECT_TRUE(shownWhenCalled);
}

TEST_F(PopUpTiming, TheReviveBoxClosesAtOnceAndCallsBackAtOnce) {
    int calls = 0;
    popUp->OpenRevivePopUp({}, {});
    EXPECT_TRUE(popUp->IsOpen());
    // The count is checked straight after this call, with no frame between, so neither the close
    // nor its callback may depend on an animation.
    popUp->Close([&](bool) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(popUp->revivePopUp->activeSelf());
}

TEST_F(PopUpTiming, AnOpenDuringTheCloseWaitsForItAndIsThenShownWhole) {
    int firstCancels = 0;
    popUp->Open("", "First", "", "OK", false, {}, [&](bool) { ++firstCancels; });
    FramesUntil([&] { return popUp->IsOpen(); });
    popUp->Cancel();
    // Two frames are 0.1 s, and a close takes more than four, so the next Open lands in the middle
    // of it.
    Frames(2);
    popUp->Open("", "Second", "YES", "", false, {}, {});
    FramesUntil([&] { return firstCancels > 0; }, 40);
    EXPECT_EQ(firstCancels, 1);   // the first close ran to its end
    // At the moment the first callback arrives, the waiting message has not finished opening.
    EXPECT_FALSE(popUp->IsOpen());
    Frames(10);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(popUp->IsOpen());
    EXPECT_EQ(popUp->details->text, "Second");
    // The close shrinks the box, so the second opening has to bring it back to full size.
    EXPECT_FLOAT_EQ(popUp->popUpBox->transform().localScale().x, 1);
}

TEST_F(PopUpTiming, IncentiveBoxesOpenOneAtATimeAndKeepTheLastCaption) {
    incentive->Open("50 COINS!", "OK", false, {});
    EXPECT_FALSE(incentive->IsOpen());
    FramesUntil([&] { return incentive->IsOpen(); });
    EXPECT_TRUE(incentive->popUpBox->activeSelf());
    EXPECT_FALSE(incentive->coinPopUpBox->activeSelf());
    incentive->ButtonAction();
    FramesUntil([&] { return !incentive->canvas->gameObject().activeSelf(); });

    // The C key opens the coin box; no rewarded video is ready here, so no watch-ad button.
    input.PressKey(engine::Key::C);
    FramesUntil([&] { return incentive->IsOpen(); });
    EXPECT_TRUE(incentive->coinPopUpBox->activeSelf());
    EXPECT_FALSE(incentive->popUpBox->activeSelf());
    EXPECT_FALSE(incentive->watchAd->activeSelf());
    incentive->Cancel(true);
    FramesUntil([&] { return !incentive->IsOpen(); });
    // Lets the close run out, so the next Open starts from a box that is fully gone.
    Frames(10);

    // An empty caption leaves the button text alone, so "OK" from the first Open is still there.
    incentive->Open("Again", "", false, {});
    EXPECT_EQ(incentive->buttonTextValue->text, "OK");
}

TEST_F(PopUpTiming, TheCKeyIsALetterWhileATextFieldHasTheKeyboard) {
    engine::Input::SetTextInputActive(true);   // what a focused field asks for
    input.PressKey(engine::Key::C);
    // Thirty frames are 1.5 s, well beyond an opening, so a box that was only slow would be
    // noticed.
    Frames(30);
    EXPECT_FALSE(incentive->canvas->gameObject().activeSelf());
    // The same key then opens the box, which shows that the flag alone held it back. The flag is
    // static, so it also has to be cleared for later tests.
    engine::Input::SetTextInputActive(false);
    input.PressKey(engine::Key::C);
    FramesUntil([&] { return incentive->IsOpen(); });
    EXPECT_TRUE(incentive->coinPopUpBox->activeSelf());
}
