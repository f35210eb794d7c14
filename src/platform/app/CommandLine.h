#pragma once
// CommandLine: the program's options, parsed strictly. Every option and value is outside input:
// anything unknown or malformed is refused with a one-line message naming it (exit status 2).
//
// The engine knows its own options (the fields below); a program adds its own by declaring them
// (name, allowed values, help line) and reads their values by name:
//
//   const std::vector<engine::CommandLineOption> game = {
//       {.name = "--ads", .values = {"fill", "nofill"}, .defaultValue = "fill", .help = "..."}};
//   engine::CommandLine::Parse(args, game, cl, error);
//   bool fill = cl.option("--ads") == "fill";

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One option a program adds to the engine's: always takes a value (`--name VALUE` or `--name=VALUE`).
struct CommandLineOption {
    std::string name{};                    ///< "--ads"
    std::vector<std::string> values{};     ///< the values allowed; empty: any value `check` accepts
    std::string defaultValue{};            ///< what option() reads when the option is not given
    std::string valueName = "VALUE";       ///< shown in the usage when `values` is empty ("URL")
    std::string help{};                    ///< one line for --help
    /// With no `values`: whether a value is good (empty: any non-empty text is).
    std::function<bool(const std::string&)> check{};
    std::string expected{};                ///< what a bad value should have been; empty: the values listed
    /// With no `values`: why a value is bad in a few words, empty when it is good; takes the place
    /// of `check`. The refusal then reads "bad NAME: REASON" without the value itself, which may be
    /// long (a challenge code) and is outside input.
    std::function<std::string(const std::string&)> refuse{};
};

struct CommandLine {
    /// What a run can finish in: frames from a thousandth of a second up to the longest step the
    /// game clock takes (a longer one would silently count as that), and at most ten million frames.
    static constexpr float kMinFrameSeconds = 0.001f;
    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f;
    static constexpr long long kMaxFrames = 10'000'000;

    bool headless = false;
    std::string dataDir;                 ///< empty: the per-user folder
    std::optional<uint64_t> seed;        ///< empty: seeded from the clock
    bool autoplay = false;
    std::string reportPath;
    std::string scriptPath;
    std::optional<float> fixedDt;        ///< seconds per frame, fixed
    std::optional<long long> frames;     ///< stop after this many frames
    bool unthrottled = false;
    bool stats = false;                  ///< frame-time percentiles and peak memory at exit (and in the report)
    int windowWidth = 540, windowHeight = 960;
    bool help = false;
    bool version = false;
    /// The program's own options by name, each given or at its default.
    std::map<std::string, std::string> options;

    /// The value of a program option; empty for a name that was never declared.
    const std::string& option(const std::string& name) const;

    /// Parses argv[1..] against the engine's options and the program's `extra` ones. On failure
    /// returns false and sets `error` to one line naming the culprit.
    static bool Parse(const std::vector<std::string>& args, const std::vector<CommandLineOption>& extra, CommandLine& out,
                      std::string& error);
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
        return Parse(args, {}, out, error);
    }
    /// The --help text: the usage lines and one line per option, the program's after the engine's.
    static std::string Usage(const std::string& program, const std::vector<CommandLineOption>& extra = {});
};

}  // namespace engine
