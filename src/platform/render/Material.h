#pragma once
// Material: how a mesh or sprite is shaded — a shader name, named float, int and colour properties,
// shader keywords and a render queue. Renderers share a material through a shared_ptr; a behaviour
// that needs its own copy (a craft's ring) clones it.
//
//   auto ring = std::make_shared<Material>("Ring");
//   ring->SetFloat("_Angle", -3.14f);
//   ring->SetColor("_Color", {1, 0, 0, 1});

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/core/Math.h"

namespace engine {

class Material {
public:
    explicit Material(std::string shader = "Standard") : shader_(std::move(shader)) {}

    const std::string& shader() const { return shader_; }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const;          ///< 0 when unset
    void SetInt(const std::string& name, int v) { ints_[name] = v; }
    int GetInt(const std::string& name) const;              ///< 0 when unset
    void SetColor(const std::string& name, const Color& c) { colors_[name] = c; }
    Color GetColor(const std::string& name) const;          ///< white when unset
    bool HasProperty(const std::string& name) const;

    Color color() const { return GetColor("_Color"); }      ///< the main tint
    void SetColor(const Color& c) { SetColor("_Color", c); }

    void EnableKeyword(const std::string& k) { keywords_.insert(k); }
    void DisableKeyword(const std::string& k) { keywords_.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) > 0; }

    /// Draw order: 2000 opaque geometry, 2450 alpha-tested, 3000 transparent (drawn back to front).
    int renderQueue = 2000;

private:
    std::string shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, Color> colors_;
    std::set<std::string> keywords_;
};

}  // namespace engine
