#pragma once
// Icons: the icon font's pictures the interface uses, as UTF-8 strings to put into a Text (alone, or
// beside words: "\xEF\x81\x8B PLAY"). The icon font is Font Awesome 4.7; its code points lie in the
// private-use range U+F000…, which the font atlas takes from the icon font.
//
//   label.text = std::string(Icons::kPlay) + "  PLAY";

#include <span>

class Icons {
public:
    Icons() = delete;

    static constexpr const char* kPlay = "\xEF\x81\x8B";       ///< U+F04B play
    static constexpr const char* kCart = "\xEF\x81\xBA";       ///< U+F07A shopping cart
    static constexpr const char* kGear = "\xEF\x80\x93";       ///< U+F013 cog: settings
    static constexpr const char* kSoundOn = "\xEF\x80\xA8";    ///< U+F028 volume up
    static constexpr const char* kSoundOff = "\xEF\x80\xA6";   ///< U+F026 volume off
    static constexpr const char* kStar = "\xEF\x80\x85";       ///< U+F005 star: rate the game
    static constexpr const char* kThumbsUp = "\xEF\x85\xA4";   ///< U+F164 thumbs up
    static constexpr const char* kGrid = "\xEF\x80\x8A";       ///< U+F00A th: more games
    static constexpr const char* kTrophy = "\xEF\x82\x91";     ///< U+F091 trophy: leaderboard
    /// U+F0A3 certificate: achievements (the font has no medal; this rosette reads as one).
    static constexpr const char* kMedal = "\xEF\x82\xA3";
    static constexpr const char* kShare = "\xEF\x87\xA0";      ///< U+F1E0 share-alt
    static constexpr const char* kHome = "\xEF\x80\x95";       ///< U+F015 home
    static constexpr const char* kReplay = "\xEF\x80\x9E";     ///< U+F01E repeat: play again
    static constexpr const char* kGift = "\xEF\x81\xAB";       ///< U+F06B gift
    static constexpr const char* kCoin = "\xEF\x85\x95";       ///< U+F155 dollar: the mark on a coin
    static constexpr const char* kLock = "\xEF\x80\xA3";       ///< U+F023 lock: a character not owned
    static constexpr const char* kClose = "\xEF\x80\x8D";      ///< U+F00D times
    static constexpr const char* kVideo = "\xEF\x80\xBD";      ///< U+F03D video camera: rewarded video
    static constexpr const char* kBack = "\xEF\x81\x93";       ///< U+F053 chevron left
    static constexpr const char* kCheck = "\xEF\x80\x8C";      ///< U+F00C check
    static constexpr const char* kPlus = "\xEF\x81\xA7";       ///< U+F067 plus: get more coins
    static constexpr const char* kUser = "\xEF\x80\x87";       ///< U+F007 user: the player's name
    static constexpr const char* kMobile = "\xEF\x84\x8B";     ///< U+F10B mobile phone: vibration on
    static constexpr const char* kDownload = "\xEF\x80\x99";   ///< U+F019 download: install the game
    static constexpr const char* kCrosshairs = "\xEF\x81\x9B"; ///< U+F05B crosshairs: kills

    struct Entry {
        const char* name;    ///< "play", "cart", … (for galleries and logs)
        const char* glyph;   ///< the UTF-8 string above
    };
    /// Every icon above, in the order listed.
    static std::span<const Entry> All();
};
