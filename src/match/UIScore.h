#pragma once
// UIScore: keeps an icon just left of a right-aligned number that grows to the left (a coin or
// score counter). Each frame it compares the label's character count with the one it last laid
// out and, only when they differ, moves the icon to x = -(count + 1) × textSize - xOffset.
//
// Characters are counted as UTF-8 code points (a malformed byte counts as one), not bytes, so a
// label with a non-ASCII digit or symbol is measured as it is drawn.

#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class UIScore : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> icon;     ///< placed left of the text; its local y is kept, z set to 0
    engine::Ref<engine::ui::Text> text;       ///< the right-aligned number
    float textSize = 0;                       ///< width allowed per character, in the icon's parent's units
    float xOffset = 0;                        ///< extra gap between the text's left edge and the icon
    float x = 0;                              ///< the text's computed left edge
    int length = 0;                           ///< the character count last laid out

protected:
    void Update() override;
};
