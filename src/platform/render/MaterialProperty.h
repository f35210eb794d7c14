#pragma once
// MaterialProperty: the name of a material's property or keyword ("_Color", "_ALPHABLEND_ON"),
// interned: its text is looked up once, when the name is made, and from then on it is a number
// that compares and finds in a material without touching text. The renderer keeps the names it
// reads as constants made once, so drawing a frame reads no text at all:
//
//   static const engine::MaterialProperty kAngle("_Angle");
//   const float angle = material.GetFloat(kAngle);
//
// The same text always gives the same name for the life of the process (names are never
// forgotten: there are a few dozen). Material's text API makes one on every call.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class MaterialProperty {
public:
    explicit MaterialProperty(std::string_view name);

    uint32_t id() const { return id_; }
    /// The text it was made from.
    const std::string& name() const;

    friend bool operator==(MaterialProperty, MaterialProperty) = default;

private:
    uint32_t id_;
};

}  // namespace engine
