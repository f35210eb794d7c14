#pragma once
// TypeScale: the font sizes of the interface, in reference-canvas units (the canvas is 1080 × 1920;
// a line is fontSize units high). Few sizes, far apart, so pages read at a glance on a phone.
// The size does not choose the face: bold words on one line (every kit label, title, button and
// number) take the rounded display face, wrapping text the body face (ui::Text::drawnFace).

class TypeScale {
public:
    TypeScale() = delete;

    static constexpr int kTitle = 128;     ///< the game's name, "GAME OVER"
    static constexpr int kHeading = 76;    ///< pop-up and section titles
    static constexpr int kButton = 64;     ///< labels on the big buttons
    static constexpr int kBody = 46;       ///< ranking rows, messages
    static constexpr int kCaption = 34;    ///< small print, badge text, icon names
};
