#pragma once
// RateService: when the game-over page asks the player to rate the game, and the asking. Never at
// the first game-over of a launch, never again once the player said yes, otherwise at most once
// every four hours of the wall clock (WallClock; four seconds with `debug`).
//
// RATE_SHOW_COUNT counts the checks of this launch (memory only, kept across scene loads). The
// first eligible check of a fresh install only starts the clock ("DAILY_RATE_TIME", saved-time
// text as in IncentiveService); opening the prompt restarts it. A clock set back gives a negative
// span: no prompt until four hours past the stored moment. A stored time that cannot be read is
// taken like none: the clock starts again now and the prompt is not due.
//
//   if (RateService::Instance->IsToShowDailyRating()) RateService::Instance->ShowRatingPopUp();

#include <optional>
#include <string>

#include "config/SettingsKeys.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/sdk/DateTime.h"

class RateService : public engine::Behaviour {
public:
    /// The service that woke first while it lives; empty when there is none.
    static inline engine::PerRun<engine::Ref<RateService>> Instance;

    static constexpr engine::StringKey DAILY_RATE_TIME = SettingsKeys::DAILY_RATE_TIME;   ///< saved-time text
    static constexpr int MAX_HOURS_TO_SHOW_DAILY_RATE = 4;             ///< hours between two prompts
    static constexpr const char* kQuestion = "Enjoying the game? Leave us a review!";

    /// Checks made in this launch; 0 at launch, not stored.
    static inline engine::PerRun<int> RATE_SHOW_COUNT{0};

    bool debug = false;   ///< the interval in seconds instead of hours (the prompt returns after 4 s)

    /// Counts one check and answers whether the prompt is due now (see the header comment).
    bool IsToShowDailyRating();
    /// Stores now as the last prompt, then asks in the message pop-up: "YES" marks the game rated
    /// and opens its store page; "NO" waits for the next interval.
    void ShowRatingPopUp();
    /// True once the player has said yes ("ALREADY_RATED" is not 0).
    bool IsAlreadyRated();
    /// Marks the game rated: the prompt never comes back.
    static void SetFlagToRate();
    /// Stores the saved-time text of now under `key`.
    static void SaveCurrentTime(engine::StringKey key);
    /// Reads a saved-time text; empty when it is not six numbers forming a valid date and time.
    static std::optional<engine::DateTime> GetTime(const std::string& timeString);

protected:
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
