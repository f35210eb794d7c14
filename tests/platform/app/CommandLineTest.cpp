/*
 * Checks the command line at two levels. The CommandLine tests call the parser inside the test
 * process, with the engine's options alone or with the game's declared ones added, and look at the
 * parsed fields and the error text. The Program tests start the built binary through RunBeamup and
 * judge it by exit status, standard error and the files it leaves, mostly in a fresh folder from
 * TempDir. In these runs status 0 means the run finished and 2 that it was refused at the start.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

#include "content/GameContent.h"
#include "platform/app/CommandLine.h"

using engine::CommandLine;

TEST(CommandLine, AcceptsEveryOptionOfTheContract) {
    CommandLine cl;
    std::string error;
    // Both spellings of a value are covered: a separate argument, as in "--seed 42", and a joined
    // one, as in "--frames=10". ASSERT ends the test on a failed parse, before the checks below
    // dereference seed, fixedDt and frames.
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--autoplay", "--report",
                                    "r.json", "--script", "s.txt", "--fixed-dt", "0.02", "--unthrottled", "--window",
                                    "720x1280", "--ads", "nofill", "--signin", "refuse", "--permission", "deny-forever",
                                    "--promo-base", "http://127.0.0.1:8080", "--frames=10", "--stats", "--match-seconds", "45"},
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
    // The game's options are kept as text; MatchSeconds turns the "45" into a number.
    EXPECT_EQ(GameContent::MatchSeconds(cl), 45);
}

TEST(CommandLine, TakesTheEdgesOfEachRange) {
    // Each pair holds a --fixed-dt and a --frames value that must still pass. 0.33333334 is one
    // third as a float prints it, so it is accepted although it lies just above 0.3333, while 0.34
    // is refused in the table further down.
    const std::pair<const char*, const char*> edges[] = {{"0.001", "0"}, {"0.3333", "10000000"}, {"0.33333334", "1"}};
    for (const auto& [dt, frames] : edges) {
        CommandLine cl;
        std::string error;
        EXPECT_TRUE(CommandLine::Parse({"--fixed-dt", dt, "--frames", frames}, cl, error)) << dt << " " << frames << ": " << error;
    }
}

TEST(CommandLine, TheProgramsOptionsAreItsOwn) {
    CommandLine cl;
    std::string error;
    // The engine alone knows none of the game's switches.
    EXPECT_FALSE(CommandLine::Parse({"--ads", "nofill"}, cl, error));
    EXPECT_NE(error.find("unknown option '--ads'"), std::string::npos) << error;
    // Declared ones start at their defaults and show in the help, after the engine's.
    const auto game = GameContent::CommandLineOptions();
    // Reuses the cl that a refused parse has just been given; the defaults must hold all the same.
    ASSERT_TRUE(CommandLine::Parse({}, game, cl, error)) << error;
    EXPECT_EQ(cl.option("--ads"), "fill");
    EXPECT_EQ(cl.option("--signin"), "ok");
    EXPECT_EQ(cl.option("--promo-base"), "");
    // With no --match-seconds given, the length comes from the scene's own constant.
    EXPECT_EQ(GameContent::MatchSeconds(cl), GameScene::kMatchSeconds);
    EXPECT_EQ(cl.option("--never-declared"), "");
    const std::string usage = CommandLine::Usage("beamup", game);
    for (const char* line : {"[--ads fill|nofill]", "[--permission grant|deny-once|deny-forever]", "[--promo-base URL]", "[--match-seconds N]",
                             "[--difficulty LEVEL]", "[--challenge CODE]",
                             "  --signin ok|refuse   the local game services accept or refuse sign-in"}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line << " in\n" << usage;
    }
    // The loop above has to come first: find gives npos, the largest value, for a missing text, so
    // this comparison would also pass if the --ads line were absent.
    EXPECT_LT(usage.find("--window WxH"), usage.find("--ads fill|nofill"));
}

TEST(CommandLine, RefusesBadInputWithALineNamingIt) {
    // One refused command line and a piece of text its error must contain: the option's name, the
    // bad value or the allowed range.
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Values that a loose conversion would let through are here on purpose: "30s" and "0.02s"
    // start with a valid number, 4294967295 turns into -1 when squeezed into a signed 32-bit
    // integer, and the 23-digit seed exceeds 64 bits, whose largest value has 20 digits.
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
        // Frames a run can finish in: a thousandth to a third of a second, no more than ten million.
        {{"--fixed-dt", "1e-30"}, "from 0.001 to 0.3333"},
        {{"--fixed-dt", "0.0009"}, "--fixed-dt"},
        {{"--fixed-dt", "0.34"}, "--fixed-dt"},     // longer than the clock's longest step: it would count as 1/3
        {{"--fixed-dt", "1"}, "--fixed-dt"},
        {{"--frames", "10000001"}, "from 0 to 10000000"},
        {{"--frames", "4294967295"}, "--frames"},
        {{"--window", "540"}, "--window"},
        {{"--window", "0x960"}, "--window"},
        {{"--ads", "maybe"}, "fill or nofill"},
        {{"--permission", "yes"}, "--permission"},
        {{"--promo-base", "file:///etc/passwd"}, "--promo-base"},
        {{"--match-seconds", "0"}, "from 1 to 3600"},
        {{"--match-seconds", "3601"}, "--match-seconds"},
        {{"--match-seconds", "99999999999"}, "--match-seconds"},
        {{"--match-seconds", "-5"}, "--match-seconds"},
        {{"--match-seconds", "+30"}, "--match-seconds"},
        {{"--match-seconds", "1.5"}, "--match-seconds"},
        {{"--match-seconds", "30s"}, "--match-seconds"},
        {{"--difficulty", "10"}, "from 0 to 9, or top"},
        {{"--headless=yes"}, "takes no value"},
        {{"--stats=p99"}, "takes no value"},
    };
    for (const auto& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, GameContent::CommandLineOptions(), cl, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        // The parser's message holds no line break of its own; the Program tests then count
        // exactly one in what the binary prints.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// ---- the program itself ----

namespace {

// How one run ended and all it wrote to standard error.
struct RunResult {
    int status;
    std::string err;
};

// Runs the binary and waits for it to end. The text of args reaches the shell as it stands, so a
// caller quotes what the shell must not interpret. A prefix such as "timeout 60 " goes directly
// before the binary's path and needs its trailing space.
RunResult RunBeamup(const std::string& args, const std::string& prefix = "") {
    // The process id keeps test processes running side by side from sharing this file. Within one
    // process the runs follow each other and each removes the file after reading it.
    const std::string errFile = std::filesystem::temp_directory_path() / ("beamup-err-" + std::to_string(::getpid()));
    const std::string cmd = prefix + std::string(BEAMUP_BINARY) + " " + args + " >/dev/null 2>" + errFile;
    const int raw = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::string err((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(errFile);
    // std::system returns a wait status, not an exit code, so it has to be unpacked. A run killed
    // by a signal shows as -1 or, if the shell reports it, as 128 plus the signal number; neither
    // equals the 0 or 2 the tests look for.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, err};
}

// Makes a new, uniquely named folder; removing it is left to the caller. mkdtemp writes the final
// name over the X's, so the template must be a writable array, and the returned pointer into it is
// copied to a string before the array goes away.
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
    // Exactly one line: the error comes without the usage text after it.
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 1);
}

TEST(Program, WithoutADisplayAWindowedRunSaysSoAndStops) {
    // SDL would fall back to a window nobody sees, and a run without --frames would never end.
    const std::string dir = TempDir();
    // env -u drops the variables for this one run, so the result is the same on a desktop and on a
    // machine where a video driver is preset.
    const RunResult r = RunBeamup("--frames 1 --data-dir " + dir, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(Program, HeadlessFramesWriteTheReportAndTheLogIntoTheDataFolder) {
    const std::string dir = TempDir();
    const RunResult r = RunBeamup("--headless --frames 10 --fixed-dt 0.02 --seed 7 --data-dir " + dir + " --report " +
                                  dir + "/report.json");
    // Stops here on a failed run, since parsing a report that is absent would throw and hide the
    // program's own message.
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(dir + "/report.json");
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["seed"], 7);
    EXPECT_EQ(j["frames"], 10);
    // Ten frames of 0.02 s make 0.2 s of game time; the tolerance absorbs the rounding of the sum.
    EXPECT_NEAR(j["game_seconds"].get<double>(), 0.2, 1e-6);
    for (const char* key : {"wall_seconds", "crafts", "match_score", "kills", "coins"}) EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_TRUE(std::filesystem::exists(dir + "/beamup.log"));
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/cache"));
    std::filesystem::remove_all(dir);
}

TEST(Program, MatchSecondsSetsHowLongTheAutopilotsMatchLasts) {
    // The clock starts at the option's value: the run reaches the game-over page a little after
    // it (the menu and the pop-in before the match), far before a shipped match's two minutes.
    const std::string dir = TempDir();
    // No --frames is given, so the run has to end by itself. At 0.1 s a frame, a 3 s match takes
    // about 30 frames.
    const RunResult r = RunBeamup("--headless --autoplay --match-seconds 3 --fixed-dt 0.1 --seed 7 --data-dir " + dir +
                                  " --report " + dir + "/report.json");
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(dir + "/report.json");
    const auto j = nlohmann::json::parse(in);
    EXPECT_GT(j["game_seconds"].get<double>(), 3.0);
    EXPECT_LT(j["game_seconds"].get<double>(), 20.0);
    std::filesystem::remove_all(dir);
}

TEST(Program, StatsAddFrameTimesAndPeakMemoryToTheReportOnlyWhenAskedFor) {
    const std::string dir = TempDir();
    // Both runs share the folder and the report path, so the second also shows that an earlier
    // report may be replaced.
    for (const bool asked : {false, true}) {
        const RunResult r = RunBeamup(std::string("--headless --frames 30 --seed 7 --data-dir ") + dir + " --report " + dir +
                                      "/report.json" + (asked ? " --stats" : ""));
        ASSERT_EQ(r.status, 0) << r.err;
        std::ifstream in(dir + "/report.json");
        const auto j = nlohmann::json::parse(in);
        // Must be an ASSERT: j is const, and indexing a const json object with a key it lacks is
        // undefined.
        ASSERT_EQ(j.contains("stats"), asked) << j.dump();
        if (!asked) continue;
        const auto& stats = j["stats"];
        EXPECT_EQ(stats["frames"], 30) << "every frame is timed, the first from the end of the set-up";
        const auto& ms = stats["frame_ms"];
        // Frame times depend on the machine, so only their order is checked, not their size.
        EXPECT_LE(ms["p50"].get<double>(), ms["p90"].get<double>());
        EXPECT_LE(ms["p90"].get<double>(), ms["p99"].get<double>());
        EXPECT_LE(ms["p99"].get<double>(), ms["max"].get<double>());
        EXPECT_GT(stats["peak_memory_mib"].get<double>(), 1.0) << "a game with a scene holds more than a mebibyte";
    }
    std::filesystem::remove_all(dir);
}

TEST(Program, AReportThatCannotBeWrittenIsRefusedBeforeTheRun) {
    namespace fs = std::filesystem;
    const std::string dir = TempDir();
    const std::string data = dir + "/data";
    // A real run first, so that settings.db exists; the hard link below could not be made without
    // it.
    ASSERT_EQ(RunBeamup("--headless --frames 1 --data-dir " + data).status, 0);
    // Stand for the files that may lie beside the settings, log and events. Each holds four bytes,
    // so an overwrite would change its size in the snapshot.
    for (const char* name : {"settings.db-wal", "settings.db-shm", "settings.db-journal", "settings.db.pending", "beamup.log.1",
                             "events.log", "events.log.1"}) {
        std::ofstream(data + "/" + name) << "kept";
    }
    // Two other names for the same file. The path of the hard link gives no hint of settings.db,
    // so the refusal has to compare the files themselves and not just their names.
    fs::create_symlink(data + "/settings.db", dir + "/link.json");
    fs::create_hard_link(data + "/settings.db", dir + "/hard.json");
    // Lists every path under dir with its size, so a file that was added, removed or resized
    // changes the text.
    auto snapshot = [&] {
        std::string listing;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            listing += entry.path().string() + " " + (entry.is_regular_file() ? std::to_string(entry.file_size()) : "-") + "\n";
        }
        return listing;
    };
    const std::string before = snapshot();
    const std::pair<std::string, const char*> cases[] = {
        {"/nonexistent/x/r.json", "there is no folder '/nonexistent/x'"},
        {"/", "'/' is not a regular file"},
        {"/dev/full", "'/dev/full' is not a regular file"},
        {dir + "/r.json/", "is not a regular file"},
        {data + "/settings.db", "would overwrite the data folder's settings.db"},
        {data + "/../data/./settings.db-wal", "settings.db-wal"},
        {data + "/settings.db-shm", "settings.db-shm"},
        {data + "/settings.db-journal", "settings.db-journal"},
        {data + "/settings.db.pending", "settings.db.pending"},
        {data + "/beamup.log", "beamup.log"},
        {data + "/beamup.log.1", "beamup.log.1"},
        {data + "/events.log", "events.log"},
        {data + "/events.log.1", "events.log.1"},
        {dir + "/link.json", "settings.db"},
        {dir + "/hard.json", "settings.db"},
    };
    for (const auto& [report, said] : cases) {
        const RunResult r = RunBeamup("--headless --autoplay --seed 7 --data-dir " + data + " --report " + report);
        EXPECT_EQ(r.status, 2) << report;
        EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The data folder's log is part of the snapshot too, so the refusal must come before the run
    // adds anything to it.
    EXPECT_EQ(snapshot(), before) << "a refused report wrote something";
    // The store's own folder, not yet made, is a place for a report; the run makes it.
    EXPECT_EQ(RunBeamup("--headless --frames 1 --data-dir " + dir + "/new --report " + dir + "/new/r.json").status, 0);
    EXPECT_TRUE(fs::is_regular_file(dir + "/new/r.json"));
    fs::remove_all(dir);
}

TEST(Program, ControlCharactersOfABadOptionOrLineAreEscaped) {
    const std::string dir = TempDir();
    std::ofstream(dir + "/s.txt") << "frames 1\nfly\x1b[2J\x07" "away\n";
    // Single quotes keep the escape, the bell and the line break for the program to see.
    const std::pair<std::string, const char*> cases[] = {
        {"'--bogus\x1b]0;pwned\x07'", "unknown option '--bogus\\x1b]0;pwned\\x07'"},
        {"--seed '5\n'", "bad value '5\\x0a' for --seed"},
        {"--ads 'fill\r\x07'", "bad value 'fill\\x0d\\x07' for --ads"},
        {"--headless --script " + dir + "/s.txt", "script line 2: unknown command 'fly\\x1b[2J\\x07away'"},
    };
    for (const auto& [args, said] : cases) {
        const RunResult r = RunBeamup(args + " --data-dir " + dir + "/data");
        EXPECT_NE(r.status, 0) << args;
        EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
        // The line break inside the --seed value must appear as \x0a, or this count would be two.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.find_first_of("\x1b\x07\r"), std::string::npos) << r.err;
    }
    std::filesystem::remove_all(dir);
}

TEST(Program, ALogThatIsNoFileIsRefusedOrDroppedWithoutWaiting) {
    // The log is the run's first write: a folder or a FIFO in its place ends it at once (status 2).
    // Events are dropped with a warning, as for a folder in their place.
    struct Case {
        // The name to occupy, whether by a FIFO or a folder, then the expected exit status and
        // message.
        const char* name;
        bool fifo;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"beamup.log", true, 2, "beamup: cannot write the log in '"},
        {"beamup.log", false, 2, "beamup.log is not a regular file"},
        {"events.log", true, 0, "app events: cannot append to '"},
        {"events.log", false, 0, "app events: cannot append to '"},
    };
    for (const Case& c : cases) {
        const std::string dir = TempDir();
        const std::string path = dir + "/" + c.name;
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        } else {
            std::filesystem::create_directory(path);
        }
        // Opening a FIFO for writing can block until a reader appears. If the program hung that
        // way, timeout would end it after 60 seconds with status 124, which fails the check below.
        const RunResult r = RunBeamup("--headless --frames 120 --data-dir " + dir, "timeout 60 ");
        EXPECT_EQ(r.status, c.status) << c.name << (c.fifo ? " FIFO: " : " folder: ") << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        if (c.status == 2) {
            // For the FIFO, the table's text covers only the start of the message; the reason is
            // checked here.
            EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
        }
        std::filesystem::remove_all(dir);
    }
}

TEST(Program, AnUnusableDataFolderIsRefusedAndNothingIsWritten) {
    const std::string dir = TempDir();
    std::ofstream(dir + "/afile") << "x";
    // The second path lies below a regular file, so no folder can be created there.
    for (const std::string& bad : {dir + "/afile", dir + "/afile/below"}) {
        const RunResult r = RunBeamup("--headless --frames 1 --data-dir " + bad + " --report " + dir + "/report.json");
        EXPECT_EQ(r.status, 2) << bad;
        // "/afile" has six characters, so both cases look for the path of the file in the way,
        // even when the option named something below it.
        EXPECT_NE(r.err.find(bad.substr(0, dir.size() + 6)), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/report.json"));
    // Only afile may be left, which rules out a log, a cache folder or any other trace.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}
