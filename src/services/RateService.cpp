/*
 * Decides from a per-launch counter and one stored time whether the rating question is due, and
 * opens it. The caller asks IsToShowDailyRating first, as ShowRatingPopUp tests none of its
 * conditions itself. Both write DAILY_RATE_TIME, the check only when no readable time is stored,
 * and a YES sets the flag that makes later checks end early.
 */
#include "services/RateService.h"

#include <climits>

#include "config/BuildConfig.h"
#include "common/util/SavedTime.h"
#include "services/MessageBox.h"
#include "platform/core/Log.h"
#include "platform/sdk/SystemBrowser.h"
#include "platform/sdk/WallClock.h"
#include "platform/store/Settings.h"

bool RateService::IsToShowDailyRating() {
    if (*config::kStorePageUrl == 0) return false;   // nowhere to rate this build
    // Stops at INT_MAX, because one more increment would be signed overflow; from 2 upwards the
    // exact count no longer matters.
    if (RATE_SHOW_COUNT < INT_MAX) ++RATE_SHOW_COUNT;
    if (RATE_SHOW_COUNT < 2) return false;
    if (IsAlreadyRated()) return false;
    const std::string stored = engine::Settings::Get(DAILY_RATE_TIME);
    const std::optional<engine::DateTime> last = stored.empty() ? std::nullopt : GetTime(stored);
    if (!last) {
        SaveCurrentTime(DAILY_RATE_TIME);
        return false;
    }
    const long long span = engine::WallClock::Current().Now().ToSeconds() - last->ToSeconds();
    const long long unit = debug ? 1 : 3600;
    // Four hours are 4 * 3600 = 14400 seconds, so a span of 14399 is too short and 14400 is due.
    return span >= MAX_HOURS_TO_SHOW_DAILY_RATE * unit;
}

void RateService::ShowRatingPopUp() {
    SaveCurrentTime(DAILY_RATE_TIME);
    MessageBox* popUp = MessageBox::Current();
    if (!popUp) {
        engine::Log::Warning("rating: there is no pop-up to ask in");
        return;
    }
    popUp->Open("", kQuestion, "YES", "NO", false,
                [](bool) {
                    SetFlagToRate();
                    engine::SystemBrowser::Open(config::kStorePageUrl);
                },
                [](bool) {});
}

bool RateService::IsAlreadyRated() { return engine::Settings::Get(SettingsKeys::ALREADY_RATED) != 0; }

void RateService::SetFlagToRate() { engine::Settings::Set(SettingsKeys::ALREADY_RATED, 1); }

void RateService::SaveCurrentTime(engine::StringKey key) { SavedTime::SaveNow(key); }

std::optional<engine::DateTime> RateService::GetTime(const std::string& timeString) {
    return SavedTime::Read(timeString);
}
