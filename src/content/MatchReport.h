#pragma once
// MatchReport: the game's part of the headless report — every craft with its points and scale,
// the match score, the kills and the stored coins. The program's report writes the run's own
// fields (seed, frames, clocks) and then these, under the names tools and tests read:
// "crafts" (each "name", "points", "scale", "is_player"), "match_score", "kills", "coins" and
// "difficulty" (the level the match was played at), "challenge_code" (the code of the finished
// match; empty before a game over) and, in a race, "challenge": the sender's "name" and final
// "score", the ghost's "ghost_score" when the clock ran out and the "result" ("win", "lose", "tie").

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

struct MatchReport {
    struct Craft {
        std::string name;
        int points = 0;
        float scale = 1;
        bool isPlayer = false;
    };
    std::vector<Craft> crafts;
    int matchScore = 0;
    int kills = 0;
    int coins = 0;
    int difficulty = 0;
    std::string challengeCode;
    struct Challenge {
        std::string name;
        int score = 0;
        int ghostScore = 0;
        std::string result;
    };
    std::optional<Challenge> challenge;

    /// Adds the fields above to the report object `out`.
    void WriteTo(nlohmann::json& out) const;
};
