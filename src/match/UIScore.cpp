#include "match/UIScore.h"

#include <cstddef>
#include <string_view>

#include "platform/text/Utf8.h"

namespace {

// Counted in place: this runs every frame and needs no decoded copy.
int CharacterCount(std::string_view s) {
    int count = 0;
    for (std::size_t pos = 0; pos < s.size(); ++count) engine::Utf8::Next(s, pos);
    return count;
}

}  // namespace

void UIScore::Update() {
    if (!text) return;
    const int count = CharacterCount(text->text);
    if (count == length) return;
    length = count;
    x = -(static_cast<float>(length) + 1) * textSize;
    if (icon) {
        const engine::Vec3 p = icon->transform().localPosition();
        icon->transform().SetLocalPosition({x - xOffset, p.y, 0});
    }
}
