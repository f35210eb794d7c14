#pragma once
// AIPlayerMove: the steering of a bot craft; its presence marks a craft as a bot.
//
// A bot drives forward without stopping and turns toward a target: the nearest absorbable object
// of the size tiers its scale allows (itemsToCrawl), or, one time in four, a nearby smaller craft
// of the roster to attack. Reaching a target (within one unit of its ground point) or giving up a
// pursuit starts a 0.4 s pause during which the bot drives straight on; then it chooses again.
// Swallowing itself is the footprint test of PlayerView; the bot only drives over things.
//
//   choosing (isToFindItem) → heading for targetItem → reached / given up (itemFound, 0.4 s) → choosing
//
// Bots move only while the match runs (GlobalData::isInGamePlay). After each move the position is
// clamped into the PlayField; a bot pushed against the edge turns back toward the inside (its
// heading is mirrored off the edge) instead of driving into it for ever.

#include <vector>

#include "platform/scene/Behaviour.h"

class PlayerView;

class AIPlayerMove : public engine::Behaviour {
public:
    engine::Ref<PlayerView> pv;                       ///< the bot's own craft (taken from this object when unset)
    engine::Ref<engine::GameObject> targetItem;       ///< the current target: an object, or a craft when attacking
    bool isToFindItem = true;                         ///< choose a new target on the next frame
    bool itemFound = false;                           ///< target reached or pursuit given up: pausing
    float dtForNextItem = 0;                          ///< progress of that pause, 0 to 1 over 0.4 s
    float minPlayerDistanceToAttack = 10;             ///< units: a craft farther away is neither chosen nor pursued
    float maxTimeToAttack = 5;                        ///< seconds: the longest pursuit of one craft
    float dtmaxTimeToAttack = 0;                      ///< progress of the current pursuit, 0 to 1
    std::vector<engine::Ref<engine::GameObject>> itemsToCrawl;   ///< candidates, rebuilt at start and each growth
    bool attackingOtherPlayer = false;                ///< the current target is a craft

    /// Seconds a bot keeps driving straight after reaching a target before it chooses again.
    static constexpr float kPauseSeconds = 0.4f;
    /// Seconds over which a bot's heading closes in on its target (a fraction frameTime / 0.1 a frame).
    static constexpr float kTurnSeconds = 0.1f;
    /// Units: a target whose ground point is nearer than this counts as reached.
    static constexpr float kReachDistance = 1;

    /// Rebuilds itemsToCrawl: tier 1 always; tier 2 above scale 1, 3 above 1.6, 4 above 2.1, 5
    /// above 3.1, 6 above 4.1 (scale = x of the local scale). Called at start and after each growth.
    void ResetItemList();
    /// The next target among `candidates`. One draw in four looks for an attack first: the first
    /// roster craft (not this bot) nearer than minPlayerDistanceToAttack and strictly smaller,
    /// which also sets attackingOtherPlayer. Otherwise the nearest candidate other than the current
    /// target (the earlier one on a tie). nullptr when nothing qualifies. Valid for this frame.
    engine::GameObject* GetClosestItem(const std::vector<engine::Ref<engine::GameObject>>& candidates);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// Keeps the bot on the field; mirrors its heading off an edge it was pushed against.
    void StayOnField();
};
