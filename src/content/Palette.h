#pragma once
// Palette: the named colours of the game's interface — bright, saturated and friendly, to sit over
// a sunny city. Each button style has a face colour and a darker one for its lip; text is white
// with the renderer's dark outline, or ink on light cards. Straight alpha, 0..1 per channel.
//
//   image.color = Palette::kPrimary;
//   label.color = Palette::kInk;

#include "platform/core/Math.h"

namespace palette_detail {
/// A colour from 0–255 components, usable in constant expressions (a class's own constexpr
/// function cannot be called in its member initialisers, hence outside).
constexpr engine::Color Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, static_cast<float>(a) / 255};
}
}  // namespace palette_detail

class Palette {
public:
    Palette() = delete;

    // ---- button faces and their lips ----
    static constexpr engine::Color kPrimary = palette_detail::Rgb(88, 214, 92);           ///< green: play, confirm
    static constexpr engine::Color kPrimaryDark = palette_detail::Rgb(38, 150, 62);
    static constexpr engine::Color kSecondary = palette_detail::Rgb(56, 168, 255);        ///< blue: shop, leaderboards
    static constexpr engine::Color kSecondaryDark = palette_detail::Rgb(30, 102, 210);
    static constexpr engine::Color kWarning = palette_detail::Rgb(255, 168, 36);          ///< orange: revive, watch a video
    static constexpr engine::Color kWarningDark = palette_detail::Rgb(214, 104, 16);
    static constexpr engine::Color kDanger = palette_detail::Rgb(255, 86, 96);            ///< red: close, quit
    static constexpr engine::Color kDangerDark = palette_detail::Rgb(196, 40, 62);
    static constexpr engine::Color kNeutral = palette_detail::Rgb(255, 255, 255);         ///< white: later, cancel
    static constexpr engine::Color kNeutralDark = palette_detail::Rgb(178, 196, 224);

    // ---- accents (badges, highlights) ----
    static constexpr engine::Color kGold = palette_detail::Rgb(255, 204, 40);             ///< coins, first place
    static constexpr engine::Color kGoldLight = palette_detail::Rgb(255, 236, 130);
    static constexpr engine::Color kGoldDark = palette_detail::Rgb(206, 128, 10);
    static constexpr engine::Color kGoldInk = palette_detail::Rgb(160, 90, 8);            ///< the mark stamped on a coin
    static constexpr engine::Color kPurple = palette_detail::Rgb(160, 104, 255);
    static constexpr engine::Color kPink = palette_detail::Rgb(255, 104, 178);
    static constexpr engine::Color kTeal = palette_detail::Rgb(36, 208, 196);
    static constexpr engine::Color kSilver = palette_detail::Rgb(196, 208, 226);          ///< second place
    static constexpr engine::Color kBronze = palette_detail::Rgb(222, 140, 84);           ///< third place

    // ---- surfaces ----
    static constexpr engine::Color kCard = palette_detail::Rgb(255, 255, 255);            ///< pop-up and page cards
    static constexpr engine::Color kCardBottom = palette_detail::Rgb(232, 242, 255);      ///< a card's gradient foot
    static constexpr engine::Color kSunken = palette_detail::Rgb(224, 236, 252);          ///< rows and slots inside a card
    static constexpr engine::Color kGlass = palette_detail::Rgb(24, 36, 78, 185);         ///< dark see-through panels over the city
    static constexpr engine::Color kGlassSolid = palette_detail::Rgb(30, 44, 92);         ///< the glass colour made opaque: counters the city must not show through
    static constexpr engine::Color kBackdrop = palette_detail::Rgb(12, 18, 44, 150);      ///< dims the page under a pop-up
    static constexpr engine::Color kSkyTop = palette_detail::Rgb(92, 186, 255);           ///< soft page backgrounds
    static constexpr engine::Color kSkyBottom = palette_detail::Rgb(196, 236, 255);

    // ---- ink, outlines, shadows ----
    static constexpr engine::Color kText = palette_detail::Rgb(255, 255, 255);            ///< text over colour and the city
    static constexpr engine::Color kInk = palette_detail::Rgb(36, 48, 84);                ///< text on light cards
    static constexpr engine::Color kInkSoft = palette_detail::Rgb(88, 102, 140);         ///< captions on light cards
    static constexpr engine::Color kOutline = palette_detail::Rgb(24, 32, 70, 150);       ///< the thin edge round buttons
    static constexpr engine::Color kShadow = palette_detail::Rgb(16, 26, 64, 90);         ///< soft drop shadows
};
