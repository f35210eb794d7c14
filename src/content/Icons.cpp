#include "content/Icons.h"

std::span<const Icons::Entry> Icons::All() {
    static constexpr Entry kAll[] = {
        {"play", kPlay},         {"cart", kCart},   {"gear", kGear},     {"sound on", kSoundOn}, {"sound off", kSoundOff},
        {"star", kStar},         {"thumbs up", kThumbsUp}, {"grid", kGrid}, {"trophy", kTrophy}, {"medal", kMedal},
        {"share", kShare},       {"home", kHome},   {"replay", kReplay}, {"gift", kGift},       {"coin", kCoin},
        {"lock", kLock},         {"close", kClose}, {"video", kVideo},   {"back", kBack},       {"check", kCheck},
        {"plus", kPlus},         {"user", kUser},
    };
    return kAll;
}
