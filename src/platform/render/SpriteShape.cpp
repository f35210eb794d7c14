/*
 * Looks a sprite name up in a small fixed table by comparing text.
 */
#include "platform/render/SpriteShape.h"

namespace engine {

SpriteShape::Kind SpriteShape::FromName(std::string_view name, bool* known) {
    struct Entry {
        const char* name;
        Kind kind;
    };
    static constexpr Entry kShapes[] = {{"square", Kind::Square}, {"circle", Kind::Circle}, {"ring", Kind::Ring},
                                        {"arrow", Kind::Arrow},   {"glow", Kind::Glow}};
    for (const Entry& e : kShapes) {
        if (name == e.name) {
            if (known) *known = true;
            return e.kind;
        }
    }
    // "square" and a typo such as "rnig" both return Square, so only this flag tells them apart;
    // an empty name lands here too.
    if (known) *known = false;
    return Kind::Square;
}

}  // namespace engine
