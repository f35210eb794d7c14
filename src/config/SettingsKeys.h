#pragma once
// SettingsKeys: every key the game keeps in the settings store, each stored name written here
// once. Game code reads and writes them through the typed calls of engine::Settings, so a key
// cannot be misspelt or read as the other type:
//
//   engine::Settings::Set(SettingsKeys::ALREADY_RATED, 1);
//   const std::string skin = engine::Settings::Get(SettingsKeys::SKIN_PREFAB_KEY, "char0");
//
// The stored names are those of earlier releases: changing one loses what players have saved under
// it. Besides these, the wallet keeps one count per item under the item's id — for characters the
// character's name ("char3", FIRST_CHARACTER for the first) — and the desktop game-service
// stand-in keeps its own keys (engine::DesktopGameServices).

#include "platform/store/SettingKey.h"

class SettingsKeys {
public:
    SettingsKeys() = delete;

    // ---- wallet and shop ----
    static constexpr engine::IntKey VIRTUAL_CURRENCY{"VIRTUAL_CURRENCY"};   ///< the coin balance
    /// The count of the character every install owns (1 once granted); also the default skin.
    static constexpr engine::IntKey FIRST_CHARACTER{"char0"};
    /// The chosen character's name, written by the shop ("char0" when absent).
    static constexpr engine::StringKey SKIN_PREFAB_KEY{"SKIN_PREFAB_KEY"};

    // ---- offers and rating (saved-time texts, see IncentiveService) ----
    static constexpr engine::StringKey DAILY_OFFER_TIME{"DAILY_OFFER_TIME"};   ///< the free gift last taken
    static constexpr engine::IntKey FIRST_TIME_OFFER{"FIRST_TIME_OFFER"};      ///< 1 once the first gift is taken
    static constexpr engine::StringKey DAILY_RATE_TIME{"DAILY_RATE_TIME"};     ///< the rating prompt last shown
    static constexpr engine::IntKey ALREADY_RATED{"ALREADY_RATED"};            ///< not 0 once rated

    // ---- player and match ----
    static constexpr engine::StringKey PLAYER_NAME{"player_name"};   ///< absent until the first name is set
    static constexpr engine::IntKey BEST_SCORE{"best_score_key"};    ///< 0 when absent
    /// 1 once a match has been played to its end: the first match's steering hints show no more.
    static constexpr engine::IntKey FIRST_MATCH_PLAYED{"FIRST_MATCH_PLAYED"};
    /// How hard the next match is, 0 (a fresh install's, absent) to Difficulty::kTop; moved after
    /// each match by the player's place.
    static constexpr engine::IntKey DIFFICULTY_LEVEL{"DIFFICULTY_LEVEL"};
    /// The challenges played to their end, newest last: their fingerprints
    /// (ChallengeCode::Fingerprint) separated by spaces, the last ChallengeSession::kRemembered.
    static constexpr engine::StringKey CHALLENGES_PLAYED{"CHALLENGES_PLAYED"};

    // ---- services ----
    static constexpr engine::IntKey IS_SOUND{"isSound"};               ///< inverted: 0 or absent = on, 1 = off
    static constexpr engine::IntKey IS_VIBRATION{"isVibration"};       ///< inverted: 0 or absent = on, 1 = off
    static constexpr engine::IntKey IS_LOGGED_IN{"CS_IS_LOGGED_IN"};   ///< inverted: 0 or absent = sign in at start
    static constexpr engine::IntKey THUMBNAIL_INDEX_KEY{"THUMBNAIL_INDEX_KEY"};   ///< the promoted game chosen last
    /// The promotion service's last list answer, as received.
    static constexpr engine::StringKey CROSS_PROMOTION_KEY_JSON_ARRAY{"CROSS_PROMOTION_KEY_JSON_ARRAY"};
};
