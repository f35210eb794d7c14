/*
 * Gathers the icon constants into one table of name and glyph pairs that callers can loop over.
 */
#include "content/Icons.h"

std::span<const Icons::Entry> Icons::All() {
    // Static, so the array outlives the call and the returned span stays valid; a plain local
    // would leave it dangling. Rows are kept by hand in the header's order: a new constant needs
    // its own row here.
    static constexpr Entry kAll[] = {
        {.name = "play",      .glyph = kPlay},
        {.name = "cart",      .glyph = kCart},
        {.name = "gear",      .glyph = kGear},
        {.name = "sound on",  .glyph = kSoundOn},
        {.name = "sound off", .glyph = kSoundOff},
        {.name = "star",      .glyph = kStar},
        {.name = "thumbs up", .glyph = kThumbsUp},
        {.name = "grid",      .glyph = kGrid},
        {.name = "trophy",    .glyph = kTrophy},
        {.name = "medal",     .glyph = kMedal},
        {.name = "share",     .glyph = kShare},
        {.name = "home",      .glyph = kHome},
        {.name = "replay",    .glyph = kReplay},
        {.name = "gift",      .glyph = kGift},
        {.name = "coin",      .glyph = kCoin},
        {.name = "lock",      .glyph = kLock},
        {.name = "close",     .glyph = kClose},
        {.name = "video",     .glyph = kVideo},
        {.name = "back",      .glyph = kBack},
        {.name = "check",     .glyph = kCheck},
        {.name = "plus",      .glyph = kPlus},
        {.name = "user",      .glyph = kUser},
        {.name = "crosshairs", .glyph = kCrosshairs},
    };
    // The span takes its length from the array, so added rows need no count.
    return kAll;
}
