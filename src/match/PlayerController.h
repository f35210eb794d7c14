#pragma once
// PlayerController: the bookkeeping of absorption — requesting, cancelling and crediting pulls —
// and the player's own craft: its skin and name at scene start, its respawn after being swallowed,
// the first-kill banner; and, for the bots, their roster, random skins and name table.
//
// A pull is a SuckActivity on the absorbed object: Suck adds it, its first physics step commits it
// (Sucked credits the absorber), CancelSuck removes it while it is not committed yet.
//
// When it starts: multi-touch off (one pointer is tracked), random skins for the bots, the stored
// skin for the own craft ("SKIN_PREFAB_KEY", "char0" when absent), the stored name ("player_name",
// "Player" when absent). Skins are templates under "Characters/", instantiated under a craft's head.

#include <string>
#include <vector>

#include "config/SettingsKeys.h"
#include "platform/core/Event.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

class PlayerView;
class SuckItemView;

class PlayerController : public engine::Behaviour {
public:
    engine::Ref<PlayerView> selfPlayer;              ///< the player's own craft
    engine::Ref<engine::TextMesh> playerNameText;    ///< the name label over the own craft
    engine::Ref<engine::ui::Text> UIPlayerScore;     ///< "score : " and the own craft's points
    engine::Ref<engine::ui::Text> placeHolder;       ///< placeholder of the menu's name input
    engine::Ref<engine::GameObject> firstBlood;      ///< the first-kill banner, inactive except while shown
    std::vector<engine::Ref<PlayerView>> playerViews;   ///< the bot roster (not the own craft); attack candidates
    /// The bot name table: names not taken yet. A bot takes one at random when it starts; once the
    /// table runs dry it is refilled with the same names and a round number ("iAmRock2").
    std::vector<std::string> aiPlayerName =
        std::vector<std::string>(kAIPlayerNames, kAIPlayerNames + kAIPlayerNameCount);

    /// Settings key of the player's name (absent until the first name is set).
    static constexpr engine::StringKey PLAYER_NAME = SettingsKeys::PLAYER_NAME;
    /// Settings key of the chosen character, written by the shop (DEFAULT_SKIN when absent).
    static constexpr engine::StringKey SKIN_PREFAB_KEY = SettingsKeys::SKIN_PREFAB_KEY;
    /// The skin every install owns; worn when nothing (or nothing loadable) is stored.
    static constexpr const char* DEFAULT_SKIN = SettingsKeys::FIRST_CHARACTER.name;
    /// World position where the own craft comes back after being swallowed.
    static constexpr float kRespawnX = 0, kRespawnY = 0, kRespawnZ = 23.3f;
    /// Seconds (game time) from the commit of the own craft's pull to its return (Wait::one).
    static constexpr float kRespawnSeconds = 1;
    /// Bot skins are "Characters/char0" … "Characters/char19".
    static constexpr int kBotSkinCount = 20;
    static constexpr int kAIPlayerNameCount = 13;
    static constexpr const char* kAIPlayerNames[kAIPlayerNameCount] = {
        "iAmRock",    "Ki$$ME",         "SerialK!ller", "Born2goldam", "ChooseIwant", "ChosenKatr", "ContentSurreal",
        "DailiesRox", "F0rtN!te",       "FCKM3",        "B3atMe",      "LoveB00",     "YoUN00b"};

    /// Raised when the own craft counts a kill, with the match's count so far (1 for the first,
    /// which also shows the first-kill banner). For the effects: no rule listens.
    engine::Event<int> killed;
    /// Raised when a pull of the own craft commits, with the craft that swallowed it; the own craft
    /// is back kRespawnSeconds later. For the effects: no rule listens.
    engine::Event<const PlayerView&> selfSwallowed;

    // ---- absorption ----
    /// Asks for `item` to be pulled into `absorber`. Ignored while something already pulls it.
    /// The player's craft asking for a bot counts a kill at once, even if the pull is cancelled.
    void Suck(engine::GameObject& item, PlayerView& absorber);
    /// Lets `item` go if its pull is not committed yet: gravity back on, the item stays where it is.
    void CancelSuck(engine::GameObject& item);
    /// Credits a committed pull of `item` to `absorber`: out of the bots' lists, points, sound
    /// (player's craft only), score label. Called by the pull on its first physics step.
    void Sucked(PlayerView* absorber, SuckItemView* item);

    // ---- own craft ----
    /// Dresses every roster craft in "Characters/char" + a random 0…19 (repeats allowed). A skin
    /// that is not among the resources is skipped with a warning.
    void AssignRandomSkins();
    /// Dresses the own craft in the stored character; falls back to "char0" when the stored one
    /// is not among the resources.
    void AssignSkinToSelfPlayer();
    /// The stored player name; "Player" when none is stored. An empty stored name stays empty.
    std::string GetPlayerName() const;
    /// Names the own craft: its label, the name input's placeholder, and the store (at once).
    void SetName(const std::string& name);
    /// Brings the own craft back one second (game time) after a bot swallowed it: at the respawn
    /// point, scale 1, heading 0, steering on, body kinematic. Points and ring progress stay.
    void RespawnSelfPlayer();
    /// Shows the first-kill banner for a second.
    engine::Routine ShowFirstBlood();

    // ---- bot names ----
    /// Refills the empty name table with the thirteen names and the next round number (2, 3, …),
    /// so a roster larger than the table still gets names that differ.
    void RefillAIPlayerName();

protected:
    void Start() override;

private:
    engine::Routine Respawn();
    /// Instantiates `skin` under `craft`'s head with local values reset; false when no such resource.
    static bool Dress(PlayerView& craft, const std::string& skin);
    int nameRound_ = 1;   // the round the names in the table belong to (1: the bare names)
};
