#pragma once
// Material: how a mesh or sprite is shaded — a shader name, named float, int and colour properties,
// shader keywords and a render queue. Renderers share a material through a shared_ptr; a behaviour
// that needs its own copy (a craft's ring) clones it.
//
//   auto ring = std::make_shared<Material>("Ring");
//   ring->SetFloat("_Angle", -3.14f);
//   ring->SetColor("_Color", {1, 0, 0, 1});
//
// Names are MaterialProperty values (interned once); the text forms make one on each call, which
// suits set-up code and the game's occasional changes. What draws every frame keeps its names as
// constants and reads by them.
//
// How the material draws (MaterialState.h: blended or not, its blend factors, depth writes, lit)
// is worked out from the properties when first asked after a change and kept until the next one:
// every write that changes something, and a change of renderQueue, counts as a change.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/MaterialState.h"

namespace engine {

class Material {
public:
    explicit Material(std::string shader = "Standard") : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    void SetFloat(MaterialProperty name, float v) { Set(floats_, name, v); }
    float GetFloat(MaterialProperty name) const;            ///< 0 when unset
    void SetInt(MaterialProperty name, int v) { Set(ints_, name, v); }
    int GetInt(MaterialProperty name) const;                ///< 0 when unset
    void SetColor(MaterialProperty name, const Color& c) { Set(colors_, name, c); }
    Color GetColor(MaterialProperty name) const;            ///< white when unset
    bool HasProperty(MaterialProperty name) const;

    void SetFloat(std::string_view name, float v) { SetFloat(MaterialProperty(name), v); }
    float GetFloat(std::string_view name) const { return GetFloat(MaterialProperty(name)); }
    void SetInt(std::string_view name, int v) { SetInt(MaterialProperty(name), v); }
    int GetInt(std::string_view name) const { return GetInt(MaterialProperty(name)); }
    void SetColor(std::string_view name, const Color& c) { SetColor(MaterialProperty(name), c); }
    Color GetColor(std::string_view name) const { return GetColor(MaterialProperty(name)); }
    bool HasProperty(std::string_view name) const { return HasProperty(MaterialProperty(name)); }

    Color color() const;                                    ///< the main tint ("_Color")
    void SetColor(const Color& c);

    void EnableKeyword(MaterialProperty k);
    void DisableKeyword(MaterialProperty k);
    bool IsKeywordEnabled(MaterialProperty k) const;
    void EnableKeyword(std::string_view k) { EnableKeyword(MaterialProperty(k)); }
    void DisableKeyword(std::string_view k) { DisableKeyword(MaterialProperty(k)); }
    bool IsKeywordEnabled(std::string_view k) const { return IsKeywordEnabled(MaterialProperty(k)); }

    /// Draw order: 2000 opaque geometry, 2450 alpha-tested, 3000 transparent (drawn back to front).
    int renderQueue = 2000;

    /// Counts the changes of properties and keywords (renderQueue is a plain field and is not counted).
    uint64_t version() const { return version_; }
    /// How a mesh with this material draws (MaterialState::From reads this).
    const MaterialState& meshState() const { return Drawn().mesh; }
    /// How a sprite with this material draws (MaterialState::ForSprite reads this).
    const MaterialState& spriteState() const { return Drawn().sprite; }

private:
    template <class T>
    using Values = std::vector<std::pair<uint32_t, T>>;   // a handful each: a short list beats a tree

    template <class T>
    void Set(Values<T>& values, MaterialProperty name, const T& v) {
        for (auto& [id, value] : values) {
            if (id != name.id()) continue;
            if (!(value == v)) {
                value = v;
                ++version_;
            }
            return;
        }
        values.emplace_back(name.id(), v);
        ++version_;
    }

    struct DrawnStates {
        uint64_t version = UINT64_MAX;   // of the properties they were worked out from
        int queue = 0;
        MaterialState mesh, sprite;
    };
    const DrawnStates& Drawn() const;

    std::string shader_;
    Values<float> floats_;
    Values<int> ints_;
    Values<Color> colors_;
    std::vector<uint32_t> keywords_;
    uint64_t version_ = 0;
    mutable DrawnStates drawn_;
};

}  // namespace engine
