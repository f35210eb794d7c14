#pragma once
// AppEvent: every app event the game reports, and the name each reaches the SDK under. The names
// are those of earlier releases (the dashboards count them): changing one starts a new series.
//
//   AnalyticsService::Report(AppEvent::MenuScene);   // "menu_scene"

enum class AppEvent {
    GameStart,                        ///< the SDK is ready (once per launch)
    // ---- pages ----
    MenuScene,
    GamePlayScene,
    GameOverScene,
    RevivalScene,
    PurchaseScene,
    BannerShown,
    // ---- offers shown on the game-over page ----
    CoinVideoOfferedFromGameover,
    FreeGiftOffered,
    CharacterUnlockOffered,
    // ---- buttons ----
    CoinVideoTakenFromGameover,
    CoinVideoOfferedFromPurchasePage,
    FreeGiftTaken,
    CharacterUnlocked,
    RateClicked,
    ShareButtonClicked,
    FbLikeClicked,
    Count   ///< the number of events, not one
};

/// The name `event` is reported under ("menu_scene"); empty for Count or a value out of range.
const char* AppEventName(AppEvent event);
