#pragma once
// SpriteName: the name of a SpriteRenderer's picture ("ring", "arrow", …) together with its shape
// (SpriteShape), resolved once when the name is set, so drawing reads the shape without comparing
// text. It reads and assigns like the text it holds:
//
//   renderer.sprite = "ring";
//   if (renderer.sprite.empty()) …
//   renderer.sprite.shape();   // SpriteShape::Kind::Ring

#include <string>
#include <string_view>

#include "platform/render/SpriteShape.h"

namespace engine {

class SpriteName {
public:
    SpriteName() = default;
    explicit SpriteName(std::string_view name) { *this = name; }

    SpriteName& operator=(std::string_view name) {
        name_.assign(name);
        shape_ = SpriteShape::FromName(name_, &known_);
        return *this;
    }

    const std::string& str() const { return name_; }
    operator const std::string&() const { return name_; }
    bool empty() const { return name_.empty(); }

    /// The shape the name draws (the square for a name that is none of them).
    SpriteShape::Kind shape() const { return shape_; }
    /// Whether the name is one of SpriteShape's pictures.
    bool known() const { return known_; }

    friend bool operator==(const SpriteName& a, std::string_view b) { return a.name_ == b; }

private:
    std::string name_;
    SpriteShape::Kind shape_ = SpriteShape::Kind::Square;
    bool known_ = false;
};

}  // namespace engine
