/*
 * Looks up material properties by name in three separate maps, one per type, so a value stored as
 * an int is not found by GetFloat, and a missed lookup adds no entry.
 */
#include "platform/render/Material.h"

namespace engine {

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

int Material::GetInt(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

Color Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::White() : it->second;
}

bool Material::HasProperty(const std::string& name) const {
    return floats_.count(name) || ints_.count(name) || colors_.count(name);
}

}  // namespace engine
