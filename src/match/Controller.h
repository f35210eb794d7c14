#pragma once
// Controller: the registry through which the match parts find each other. One per scene; the
// three references are set with the scene. Reach it only through Controller::self.

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"

class PlayerController;
class ItemController;
class GameplayController;

class Controller : public engine::Behaviour {
public:
    /// The controller of this load of the scene; empty before it wakes and once it is destroyed.
    static inline engine::PerRun<engine::Ref<Controller>> self;

    engine::Ref<PlayerController> playerController;       ///< absorption and the own craft
    engine::Ref<ItemController> itemController;           ///< field objects and their returns
    engine::Ref<GameplayController> gameplayController;   ///< the match clock, pop-up pool, ranking panel

protected:
    void Awake() override;
};
