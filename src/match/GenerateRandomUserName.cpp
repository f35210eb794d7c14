/*
 * Draws one name from the shared table, removes it there, and writes it to the label and the
 * parent craft.
 */
#include "match/GenerateRandomUserName.h"

#include <string>

#include "match/Controller.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

void GenerateRandomUserName::Start() {
    Controller* c = Controller::self.Get();
    PlayerController* players = c ? c->playerController.Get() : nullptr;
    if (!players) {
        engine::Log::Warning("bot " + gameObject().name + ": no PlayerController to take a name from");
        return;
    }
    // The refill must come before the draw: an empty table has no entry to index.
    if (players->aiPlayerName.empty()) players->RefillAIPlayerName();
    std::vector<std::string>& table = players->aiPlayerName;
    const int index = engine::Random::Range(0, static_cast<int>(table.size()));
    // Copied, not referenced, because the erase below would invalidate a reference into the table.
    const std::string name = table[static_cast<size_t>(index)];
    table.erase(table.begin() + index);

    if (nameLabel) nameLabel->text = name;
    if (PlayerView* craft = gameObject().GetComponentInParent<PlayerView>()) craft->name = name;
}
