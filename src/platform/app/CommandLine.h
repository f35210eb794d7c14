#pragma once
// CommandLine: the program's options, parsed strictly. Every option and value is outside input:
// anything unknown or malformed is refused with a one-line message naming it (exit status 2).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
    bool headless = false;
    std::string dataDir;                 ///< empty: the per-user folder
    std::optional<uint64_t> seed;        ///< empty: seeded from the clock
    bool autoplay = false;
    std::string reportPath;
    std::string scriptPath;
    std::optional<float> fixedDt;        ///< seconds per frame, fixed
    std::optional<long long> frames;     ///< stop after this many frames
    bool unthrottled = false;
    int windowWidth = 540, windowHeight = 960;
    std::string ads = "fill";            ///< fill | nofill
    std::string signin = "ok";           ///< ok | refuse
    std::string permission = "grant";    ///< grant | deny-once | deny-forever
    std::string promoBase;               ///< empty: the build's address
    bool help = false;
    bool version = false;

    /// Parses argv[1..]. On failure returns false and sets `error` to one line naming the culprit.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string Usage(const std::string& program);
};

}  // namespace engine
