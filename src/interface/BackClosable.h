#pragma once
// BackClosable: marks an overlay that the back key closes before anything else — the desktop's
// stand-ins for screens a phone's own system would show over the game (the game service's
// leaderboard and achievements), which on a phone take the back key themselves.
//
//   screenRoot.AddComponent<BackClosable>();   // Escape now removes this overlay first

#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

class BackClosable : public engine::Behaviour {
public:
    /// Destroys the most recently opened overlay still on screen; false when none is.
    static bool CloseTopmost() {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
            if (BackClosable* b = it->Get(); b && b->isActiveAndEnabled()) {
                b->gameObject().scene().Destroy(b->gameObject());
                return true;
            }
        }
        return false;
    }

protected:
    void OnEnable() override {
        std::erase_if(open_, [](const engine::Ref<BackClosable>& r) { return !r; });
        open_.emplace_back(this);
    }

private:
    static inline std::vector<engine::Ref<BackClosable>> open_;
};
