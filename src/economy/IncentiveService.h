#pragma once
// IncentiveService: which offer boxes the game-over page shows — coins for a rewarded video, the
// free coin gift, a character to unlock — and the timing of the free gift: offered on the very
// first occasion, then again once at least six hours have passed since it was last taken.
//
// The gift's time is stored as saved-time text: the local date and time as six decimal numbers
// without leading zeros, year_month_day_hour_minute_second ("2024_3_7_9_5_12" for 2024-03-07
// 09:05:12). Spans are taken on the calendar (WallClock, DateTime), so midnight and a year's end
// are nothing special, and a clock set back gives a negative span (no gift until six hours after
// the stored time). A stored text that cannot be read is treated like an absent one: the clock
// starts again now and the gift is not due — the page goes on, and a damaged value never pays out.
//
// The gift and unlock buttons slide in from alternating sides, the alternation running on across
// checks for the whole run (`isLeft`, memory only).

#include <optional>
#include <string>

#include "config/SettingsKeys.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/sdk/DateTime.h"

class IncentiveService : public engine::Behaviour {
public:
    static constexpr engine::StringKey DAILY_OFFER_TIME = SettingsKeys::DAILY_OFFER_TIME;   ///< saved-time text
    static constexpr engine::IntKey FIRST_TIME_OFFER = SettingsKeys::FIRST_TIME_OFFER;      ///< 1 once the first gift is taken
    static constexpr int MAX_HOURS_TO_SHOW_DAILY_OFFER = 6;
    static constexpr float SLIDE_DISTANCE = 400;   ///< reference units an offer button starts off its box
    static constexpr float SLIDE_SECONDS = 0.3f;

    /// The living service; empty when there is none.
    static inline engine::PerRun<engine::Ref<IncentiveService>> Instance;

    bool isLeft = false;   ///< the side the next offer button slides in from: false left, true right

    /// With the game-over page open: hides every box, then shows (and reports) the ones due —
    /// watch-ad when a video is loaded, the gift when its time or the first-time rule allows, the
    /// unlock when a character is affordable — and lines them up again. No page: nothing. Safe to
    /// call at any time (the wallet calls it after every change).
    void CheckOffer();
    /// Disables the boxes' layout, then hides the gift, watch-ad and unlock boxes.
    void DisableOfferBoxes();
    /// The gift's six-hour rule. No (or an unreadable) stored time: stores now, answers false.
    static bool IsToShowDailyOffer();
    /// True while the first free gift has not been taken ("FIRST_TIME_OFFER" is 0).
    static bool IsToShowFirstTimeOffer();
    /// The free gift is due: the six-hour rule, or, only when that says no, the first-time rule.
    /// The game-over page's gift box and the menu's gift button are shown by it.
    static bool IsFreeGiftDue();
    /// Inside the Batch that pays the free gift, before it writes anything: IsFreeGiftDue, with the
    /// gift's clock and flag made conditions of the Batch. The caller pays and restarts the clock
    /// only on true; false means a second copy of the game took the gift since its button was
    /// shown. Read under the store's write lock, and checked again if the Batch has to wait for
    /// another copy's lock, so one gift is paid once however many copies offer it.
    static bool IsFreeGiftStillDue();

    /// Marks the first free gift as taken.
    static void SetFlagToFirstTimeOffer();
    /// Stores the saved-time text of now (WallClock) under `key`.
    static void SaveCurrentTime(engine::StringKey key);
    /// Reads a saved-time text: the first six "_"-separated fields as year, month, day, hour,
    /// minute, second. Empty when a field is missing, not a plain decimal number, or out of range.
    static std::optional<engine::DateTime> GetTime(const std::string& timeString);
    /// The saved-time text of `time` ("2024_3_7_9_5_12").
    static std::string ToSavedTime(const engine::DateTime& time);

protected:
    void Awake() override;

private:
    /// Puts the box's "Button" child off to the next side and moves it home over SLIDE_SECONDS.
    void SlideIn(engine::GameObject& box);
};
