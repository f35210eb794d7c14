/*
 * Maps each AppEvent to its reported name by using the enum value as an index into a table.
 */
#include "economy/AppEvent.h"

#include <cstddef>
#include <iterator>

namespace {

// In the order of the enum.
constexpr const char* kNames[] = {
    "game_start",
    "menu_scene",
    "game_play_scene",
    "game_over_scene",
    "revival_scene",
    "purchase_scene",
    "banner_shown",
    "coin_video_offered_from_gameover",
    "free_gift_offered",
    "character_unlock_offered",
    "coin_video_taken_from_gameover",
    "coin_video_offered_from_purchase_page",
    "free_gift_taken",
    "character_unlocked",
    "rate_clicked",
    "share_button_clicked",
    "fb_like_clicked",
};
// This catches a missing or extra name but not two swapped ones, so a new event needs its name at
// the same position.
static_assert(std::size(kNames) == static_cast<std::size_t>(AppEvent::Count), "one name for every AppEvent, in its order");

}  // namespace

const char* AppEventName(AppEvent event) {
    const auto i = static_cast<std::size_t>(event);
    return i < std::size(kNames) ? kNames[i] : "";
}
