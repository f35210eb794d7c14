#pragma once
// The program: parses the command line, builds the engine, prepares the data folder and the log and
// opens the settings store (all three live in the engine's contexts), lets the game register
// itself, and runs the main loop. Returns the process exit status: 0 done, 1 a failed run (a script
// command failed), 2 bad command line or an unusable data folder.

#include <cstdint>
#include <functional>
#include <optional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

namespace engine {

class Engine;
class ScriptedInput;

/// An autopilot: called before each frame to feed that frame's input; false once its match is over.
using AutopilotStep = std::function<bool(Engine&, ScriptedInput&)>;

struct AppInfo {
    std::string name = "game";          ///< shown in --help and --version
    std::string version = "0";
    std::string organisation = "org";   ///< per-user data folder: <user data>/<organisation>/<folder>
    std::string folder = "game";
    /// Registers the game's scenes and resources; called once after the engine exists.
    std::function<void(Engine&, const CommandLine&)> setup;
    /// The program's own options, parsed and checked with the engine's (CommandLine::option reads them).
    std::vector<CommandLineOption> options;
    /// The run's seed where the program's own options carry one (a challenge code names the seed
    /// of its match): asked once the command line is checked, before the random numbers are
    /// seeded and `setup` runs; it takes the place of --seed. Unset or empty: --seed, else the clock.
    std::function<std::optional<uint64_t>(const CommandLine&)> seed;
    /// Adds the game's fields to the report object (nothing when unset); the engine writes
    /// "seed", "frames", "game_seconds" and "wall_seconds" (and "stats" with --stats).
    std::function<void(nlohmann::json& report)> report;
    /// Makes the autopilot of --autoplay once the command line is read: `matchAfterMatch` in a
    /// window without a script (it plays on until the window closes), not headless or with a
    /// script (one match: the run's end or the script's business). Unset: --autoplay is refused.
    std::function<AutopilotStep(bool matchAfterMatch)> autopilot;
};

int RunApp(int argc, char** argv, const AppInfo& info);
int RunApp(const std::vector<std::string>& args, const AppInfo& info);

}  // namespace engine
