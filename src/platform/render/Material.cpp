/*
 * Answers reads by scanning short id/value lists, with a fallback for a missing name. Keyword
 * changes here and property writes in the header raise version_; Drawn() compares it and
 * renderQueue with the values its cache was built from, and rebuilds both states on a mismatch.
 */
#include "platform/render/Material.h"

#include <algorithm>

namespace engine {

namespace {

const MaterialProperty kColor("_Color");

// The pointer aims into the vector, so a later insertion can invalidate it; callers copy the value
// at once.
template <class T>
const T* Find(const std::vector<std::pair<uint32_t, T>>& values, MaterialProperty name) {
    for (const auto& [id, value] : values) {
        if (id == name.id()) return &value;
    }
    return nullptr;
}

}  // namespace

float Material::GetFloat(MaterialProperty name) const {
    const float* v = Find(floats_, name);
    return v ? *v : 0.0f;
}

int Material::GetInt(MaterialProperty name) const {
    const int* v = Find(ints_, name);
    return v ? *v : 0;
}

Color Material::GetColor(MaterialProperty name) const {
    const Color* v = Find(colors_, name);
    return v ? *v : Color::White();
}

bool Material::HasProperty(MaterialProperty name) const {
    // Each type has its own list: a name set only as an int counts here, yet GetFloat still gives
    // 0 for it.
    return Find(floats_, name) || Find(ints_, name) || Find(colors_, name);
}

Color Material::color() const { return GetColor(kColor); }
void Material::SetColor(const Color& c) { SetColor(kColor, c); }

void Material::EnableKeyword(MaterialProperty k) {
    // Keeps each id in the list at most once, so DisableKeyword's single erase is enough.
    if (IsKeywordEnabled(k)) return;
    keywords_.push_back(k.id());
    ++version_;
}

void Material::DisableKeyword(MaterialProperty k) {
    const auto it = std::find(keywords_.begin(), keywords_.end(), k.id());
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    ++version_;
}

bool Material::IsKeywordEnabled(MaterialProperty k) const {
    return std::find(keywords_.begin(), keywords_.end(), k.id()) != keywords_.end();
}

const Material::DrawnStates& Material::Drawn() const {
    // A new material has version_ 0 against the cache's UINT64_MAX, so the first call always
    // computes.
    if (drawn_.version != version_ || drawn_.queue != renderQueue) {
        drawn_.mesh = MaterialState::Read(*this);
        drawn_.sprite = MaterialState::ReadSprite(this, drawn_.mesh);
        drawn_.version = version_;
        drawn_.queue = renderQueue;
    }
    return drawn_;
}

}  // namespace engine
