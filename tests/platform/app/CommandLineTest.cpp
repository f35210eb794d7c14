#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

#include "content/GameContent.h"
#include "platform/app/CommandLine.h"

using engine::CommandLine;

TEST(CommandLine, AcceptsEveryOptionOfTheContract) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--autoplay", "--report",
                                    "r.json", "--script", "s.txt", "--fixed-dt", "0.02", "--unthrottled", "--window",
                                    "720x1280", "--ads", "nofill", "--signin", "refuse", "--permission", "deny-forever",
                                    "--promo-base", "http://127.0.0.1:8080", "--frames=10", "--stats"},
                                   GameContent::CommandLineOptions(), cl, error))
        << error;
    EXPECT_TRUE(cl.headless && cl.autoplay && cl.unthrottled && cl.stats);
    EXPECT_EQ(cl.dataDir, "/tmp/x");
    EXPECT_EQ(*cl.seed, 42u);
    EXPECT_FLOAT_EQ(*cl.fixedDt, 0.02f);
    EXPECT_EQ(*cl.frames, 10);
    EXPECT_EQ(cl.windowWidth, 720);
    EXPECT_EQ(cl.windowHeight, 1280);
    EXPECT_EQ(cl.option("--ads"), "nofill");
    EXPECT_EQ(cl.option("--signin"), "refuse");
    EXPECT_EQ(cl.option("--permission"), "deny-forever");
    EXPECT_EQ(cl.option("--promo-base"), "http://127.0.0.1:8080");
}

TEST(CommandLine, TheProgramsOptionsAreItsOwn) {
    CommandLine cl;
    std::string error;
    // The engine alone knows none of the game's switches.
    EXPECT_FALSE(CommandLine::Parse({"--ads", "nofill"}, cl, error));
    EXPECT_NE(error.find("unknown option '--ads'"), std::string::npos) << error;
    // Declared ones start at their defaults and show in the help, after the engine's.
    const auto game = GameContent::CommandLineOptions();
    ASSERT_TRUE(CommandLine::Parse({}, game, cl, error)) << error;
    EXPECT_EQ(cl.option("--ads"), "fill");
    EXPECT_EQ(cl.option("--signin"), "ok");
    EXPECT_EQ(cl.option("--promo-base"), "");
    EXPECT_EQ(cl.option("--never-declared"), "");
    const std::string usage = CommandLine::Usage("beamup", game);
    for (const char* line : {"[--ads fill|nofill]", "[--permission grant|deny-once|deny-forever]", "[--promo-base URL]",
                             "[--difficulty LEVEL]",
                             "  --signin ok|refuse   the local game services accept or refuse sign-in"}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line << " in\n" << usage;
    }
    EXPECT_LT(usage.find("--window WxH"), usage.find("--ads fill|nofill"));
}

TEST(CommandLine, RefusesBadInputWithALineNamingIt) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "ten"}, "ten"},
        {{"--frames"}, "needs a value"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--fixed-dt", "0.02s"}, "--fixed-dt"},
        {{"--fixed-dt", "1e-300"}, "--fixed-dt"},   // above 0 as a double, 0 as the float a frame lasts
        {{"--fixed-dt", "1e-40"}, "--fixed-dt"},    // a float, but a denormal one: frames of no length
        {{"--window", "540"}, "--window"},
        {{"--window", "0x960"}, "--window"},
        {{"--ads", "maybe"}, "fill or nofill"},
        {{"--permission", "yes"}, "--permission"},
        {{"--promo-base", "file:///etc/passwd"}, "--promo-base"},
        {{"--difficulty", "10"}, "from 0 to 9, or top"},
        {{"--headless=yes"}, "takes no value"},
        {{"--stats=p99"}, "takes no value"},
    };
    for (const auto& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, GameContent::CommandLineOptions(), cl, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// ---- the program itself ----

namespace {

struct RunResult {
    int status;
    std::string err;
};

RunResult RunBeamup(const std::string& args, const std::string& prefix = "") {
    const std::string errFile = std::filesystem::temp_directory_path() / ("beamup-err-" + std::to_string(::getpid()));
    const std::string cmd = prefix + std::string(BEAMUP_BINARY) + " " + args + " >/dev/null 2>" + errFile;
    const int raw = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::string err((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(errFile);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, err};
}

std::string TempDir() {
    char tmpl[] = "/tmp/beamup-app-XXXXXX";
    return ::mkdtemp(tmpl);
}

}  // namespace

TEST(Program, HelpVersionAndBadFlags) {
    EXPECT_EQ(RunBeamup("--help").status, 0);
    EXPECT_EQ(RunBeamup("--version").status, 0);
    const RunResult bad = RunBeamup("--frames abc --headless");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("abc"), std::string::npos);
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1);
}

TEST(Program, WithoutADisplayAWindowedRunSaysSoAndStops) {
    // SDL would fall back to a window nobody sees, and a run without --frames would never end.
    const std::string dir = TempDir();
    const RunResult r = RunBeamup("--frames 1 --data-dir " + dir, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(Program, HeadlessFramesWriteTheReportAndTheLogIntoTheDataFolder) {
    const std::string dir = TempDir();
    const RunResult r = RunBeamup("--headless --frames 10 --fixed-dt 0.02 --seed 7 --data-dir " + dir + " --report " +
                                  dir + "/report.json");
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(dir + "/report.json");
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["seed"], 7);
    EXPECT_EQ(j["frames"], 10);
    EXPECT_NEAR(j["game_seconds"].get<double>(), 0.2, 1e-6);
    for (const char* key : {"wall_seconds", "crafts", "match_score", "kills", "coins"}) EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_TRUE(std::filesystem::exists(dir + "/beamup.log"));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/cache"));
    std::filesystem::remove_all(dir);
}

TEST(Program, StatsAddFrameTimesAndPeakMemoryToTheReportOnlyWhenAskedFor) {
    const std::string dir = TempDir();
    for (const bool asked : {false, true}) {
        const RunResult r = RunBeamup(std::string("--headless --frames 30 --seed 7 --data-dir ") + dir + " --report " + dir +
                                      "/report.json" + (asked ? " --stats" : ""));
        ASSERT_EQ(r.status, 0) << r.err;
        std::ifstream in(dir + "/report.json");
        const auto j = nlohmann::json::parse(in);
        ASSERT_EQ(j.contains("stats"), asked) << j.dump();
        if (!asked) continue;
        const auto& stats = j["stats"];
        EXPECT_EQ(stats["frames"], 30) << "every frame is timed, the first from the end of the set-up";
        const auto& ms = stats["frame_ms"];
        EXPECT_LE(ms["p50"].get<double>(), ms["p90"].get<double>());
        EXPECT_LE(ms["p90"].get<double>(), ms["p99"].get<double>());
        EXPECT_LE(ms["p99"].get<double>(), ms["max"].get<double>());
        EXPECT_GT(stats["peak_memory_mib"].get<double>(), 1.0) << "a game with a scene holds more than a mebibyte";
    }
    std::filesystem::remove_all(dir);
}

TEST(Program, AnUnusableDataFolderIsRefusedAndNothingIsWritten) {
    const std::string dir = TempDir();
    std::ofstream(dir + "/afile") << "x";
    for (const std::string& bad : {dir + "/afile", dir + "/afile/below"}) {
        const RunResult r = RunBeamup("--headless --frames 1 --data-dir " + bad + " --report " + dir + "/report.json");
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_NE(r.err.find(bad.substr(0, dir.size() + 6)), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/report.json"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}
