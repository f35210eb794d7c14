#pragma once
// Text: an interface text label, laid out in its RectTransform's rectangle.
//
// Its face, unless chosen: bold text on one line (titles, buttons, numbers, names) takes the
// rounded display face; regular text and text that wraps (messages, long explanations) the body
// face, which reads better in long runs.

#include <algorithm>
#include <string>

#include "platform/text/FontAtlas.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextFace { Auto, Body, Display };

class Text final : public Graphic {
public:
    std::string text;
    int fontSize = 40;              ///< reference-canvas units
    bool bold = false;
    TextAlign alignment = TextAlign::MiddleCenter;   ///< where the lines sit in the label's rectangle
    bool wrap = false;              ///< break lines at the rectangle's width; off: lines end only at '\n' and may overflow
    /// A line wider than the rectangle ends in "…" where it still fits (whole letters kept), so a
    /// long name stays in its row. Off: lines overflow (or wrap). Ignored while wrap is on.
    bool overflowEllipsis = false;
    /// A one-line text wider than the rectangle is drawn smaller, just small enough to fit (a typed
    /// name in its field), never below kMinFitShare of fontSize. Ignored while wrap is on.
    bool shrinkToFit = false;
    static constexpr float kMinFitShare = 0.4f;
    TextFace face = TextFace::Auto;   ///< Auto: display face for bold text that does not wrap

    /// The line height this text is drawn at in a rectangle `width` wide when its full line height
    /// is `lineHeight` (the same units): `lineHeight` unless shrinkToFit shrinks a line that is too wide.
    float FittedLineHeight(FontAtlas& atlas, float lineHeight, float width) const {
        if (!shrinkToFit || wrap || !(lineHeight > 0) || !(width > 0) || text.empty()) return lineHeight;
        const float full = atlas.TextWidth(text, lineHeight, drawnFace());
        if (!(full > width)) return lineHeight;
        return std::max(lineHeight * kMinFitShare, lineHeight * width / full);
    }

    /// The face the text is drawn and measured in.
    FontAtlas::Face drawnFace() const {
        if (face != TextFace::Auto) return face == TextFace::Display ? FontAtlas::Face::Display : FontAtlas::Face::Body;
        return bold && !wrap ? FontAtlas::Face::Display : FontAtlas::Face::Body;
    }
};

}  // namespace engine::ui
