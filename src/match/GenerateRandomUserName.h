#pragma once
// GenerateRandomUserName: gives a bot its nickname when it starts — a random name taken out of
// PlayerController::aiPlayerName, so no two bots share one. The name goes to the bot's craft
// (PlayerView::name, shown by the ranking) and to its name label.
//
// A roster larger than the thirteen names of the table does not run it dry: the table is refilled
// with the same names carrying a round number ("iAmRock2", "B3atMe2", …).

#include "platform/render/TextMesh.h"
#include "platform/scene/Behaviour.h"

class GenerateRandomUserName : public engine::Behaviour {
public:
    engine::Ref<engine::TextMesh> nameLabel;   ///< the bot's name label over its craft

protected:
    void Start() override;
};
