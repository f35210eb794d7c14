#pragma once
// AnalyticsService: the one door for app events to the social-network SDK (AppEvents). It starts
// the SDK when its object wakes and reports "game_start" once the SDK is ready; every other part
// reports through the static Report with one of the names below. Events carry no value and no
// parameters, and reporting never blocks or fails the game: before the SDK is ready (or when its
// start failed) events are dropped, not queued.
//
//   AnalyticsService::Report(AnalyticsService::MENU_SCENE);

#include <string>

#include "platform/scene/Behaviour.h"

class AnalyticsService : public engine::Behaviour {
public:
    // ---- event names ----
    static constexpr const char* GAME_START = "game_start";
    static constexpr const char* MENU_SCENE = "menu_scene";
    static constexpr const char* GAME_PLAY_SCENE = "game_play_scene";
    static constexpr const char* GAME_OVER_SCENE = "game_over_scene";
    static constexpr const char* REVIVAL_SCENE = "revival_scene";
    static constexpr const char* PURCHASE_SCENE = "purchase_scene";
    static constexpr const char* BANNER_SHOWN = "banner_shown";
    static constexpr const char* COIN_VIDEO_OFFERED_FROM_GAMEOVER = "coin_video_offered_from_gameover";
    static constexpr const char* FREE_GIFT_OFFERED = "free_gift_offered";
    static constexpr const char* CHARACTER_UNLOCK_OFFERED = "character_unlock_offered";
    static constexpr const char* COIN_VIDEO_TAKEN_FROM_GAMEOVER = "coin_video_taken_from_gameover";
    static constexpr const char* COIN_VIDEO_OFFERED_FROM_PURCHASE_PAGE = "coin_video_offered_from_purchase_page";
    static constexpr const char* FREE_GIFT_TAKEN = "free_gift_taken";
    static constexpr const char* CHARACTER_UNLOCKED = "character_unlocked";
    static constexpr const char* RATE_CLICKED = "rate_clicked";
    static constexpr const char* SHARE_BUTTON_CLICKED = "share_button_clicked";
    static constexpr const char* FB_LIKE_CLICKED = "fb_like_clicked";

    /// Reports the app event `eventName` when the SDK is ready; dropped otherwise. Never blocks.
    static void Report(const std::string& eventName);

protected:
    /// Starts the SDK (or, when it already runs, counts an app launch).
    void Awake() override;

private:
    static void OnInitComplete();
};
