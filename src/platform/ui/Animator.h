#pragma once
// Animator: the animation controller of a model or a page — named float parameters and triggers
// that game code sets and the animation reads.
//
//   anim.SetFloat("Speed_f", 1.5f);       // a skin model's running speed
//   anim.SetTrigger("triggerToOpen");     // a gift box plays its opening
//
// For now this is the data side only: parameters and triggers are recorded and can be read back,
// but nothing plays yet. Clips, states and the transitions that consume a trigger come with a later
// feature; until then a trigger stays set until ResetTrigger. Parameter names are case-sensitive;
// an unknown name reads as 0 (float) or not set (trigger), as a controller without that parameter
// would answer.

#include <map>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace engine::ui {

class Animator final : public Behaviour {
public:
    // ---- float parameters ----
    /// Sets the float parameter `name` (creating it when new).
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    /// The float parameter `name`; 0 when it was never set.
    float GetFloat(const std::string& name) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    /// True once SetFloat has been called for `name`.
    bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }

    // ---- triggers ----
    /// Sets the trigger `name`; it stays set until ResetTrigger (no state consumes it yet).
    void SetTrigger(const std::string& name) {
        triggers_[name] = true;
        triggerHistory_.push_back(name);
    }
    /// Clears the trigger `name` (no effect when it is not set).
    void ResetTrigger(const std::string& name) { triggers_[name] = false; }
    /// True while the trigger `name` is set.
    bool IsTriggerSet(const std::string& name) const {
        auto it = triggers_.find(name);
        return it != triggers_.end() && it->second;
    }
    /// Every SetTrigger call so far, oldest first (what the animation would have been told).
    const std::vector<std::string>& triggerHistory() const { return triggerHistory_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, bool> triggers_;
    std::vector<std::string> triggerHistory_;
};

}  // namespace engine::ui
