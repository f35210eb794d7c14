/*
 * Fills the caller's JSON object with the match results, replacing fields of the same name.
 */
#include "content/MatchReport.h"

#include <nlohmann/json.hpp>

void MatchReport::WriteTo(nlohmann::json& out) const {
    // Set up front, so a match without crafts still writes an empty array.
    out["crafts"] = nlohmann::json::array();
    for (const Craft& c : crafts) {
        out["crafts"].push_back({{"name", c.name}, {"points", c.points}, {"scale", c.scale}, {"is_player", c.isPlayer}});
    }
    out["match_score"] = matchScore;
    out["kills"] = kills;
    out["coins"] = coins;
    out["difficulty"] = difficulty;
    out["challenge_code"] = challengeCode;
    // Without a challenge the key is left out, not null.
    if (challenge) {
        out["challenge"] = {{"name", challenge->name},
                            {"score", challenge->score},
                            {"ghost_score", challenge->ghostScore},
                            {"result", challenge->result}};
    }
}
