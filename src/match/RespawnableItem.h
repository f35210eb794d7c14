#pragma once
// RespawnableItem: a thing that comes back after being swallowed — at the place, rotation and size
// it had when it started, `respawnAfter` seconds after it went inactive. ItemController drives the
// wait (an inactive object gets no callbacks of its own); going inactive tells it to start.

#include <cstddef>
#include <cstdint>

#include "platform/scene/Behaviour.h"

class RespawnableItem : public engine::Behaviour {
public:
    float respawnAfter = 2;                       ///< seconds inactive before the return
    float currentDt = 0;                          ///< waiting progress, 0 to 1
    engine::Vec3 startScale{1, 1, 1};             ///< local scale when it started
    engine::Vec3 startPosition{0, 0, 0};          ///< world position when it started
    engine::Quat startRotation{1, 0, 0, 0};       ///< world rotation when it started
    bool isItem1 = false;                         ///< tier 1: put back into ItemController::items1 on return

    /// One frame of waiting while inactive; returns the thing on the first frame after the wait.
    void UpdateForRespawn();
    /// Puts the thing back at its start and activates it. An object loses the body its pull added;
    /// a bot is detached from any parent and loses a pull still on it; a bot's points stay.
    void Respawn();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;   // tells the match's ItemController that the wait begins

private:
    friend class ItemController;
    bool hasStart_ = false;        // the start values were recorded (the object has been active once)
    size_t listedAt_ = SIZE_MAX;   // its entry in ItemController::respawnableItems, once told
};
