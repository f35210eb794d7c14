// The seeded match, played by the real program, against a report stored in the repository: the
// same seed and frame time must give the same match — every craft's points and size, the frames,
// the game time, the kills and the coins — whatever is made faster or tidier underneath. Only
// `wall_seconds` (the machine's speed) and `stats` are left out.
//
// A difference means something changed how the match plays: an order the game depends on (the
// order of the world's objects feeds the bots' choices; behaviours update in creation order), a
// number computed another way, a random draw added or moved. When a change means to change the
// match, regenerate the stored report on purpose and commit it with that change:
//
//   BEAMUP_REGENERATE_REPORTS=1 build-dev/beamup_tests --gtest_filter='StoredReport.*'

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/platform/store/TempDir.h"

namespace {

constexpr const char* kRegenerate = "BEAMUP_REGENERATE_REPORTS";

struct Stored {
    const char* file;   // under tests/content/reports/
    const char* args;   // the program's options besides the data folder and the report
};

/// The report minus what varies from run to run.
nlohmann::json Comparable(nlohmann::json report) {
    report.erase("wall_seconds");
    report.erase("stats");
    return report;
}

/// One line per field that differs ("crafts/3/points: stored 1232, now 1240").
std::string Differences(const nlohmann::json& stored, const nlohmann::json& now) {
    std::ostringstream out;
    for (const auto& op : nlohmann::json::diff(stored, now)) {
        const std::string path = op.at("path").get<std::string>();
        const nlohmann::json was = stored.contains(nlohmann::json::json_pointer(path))
                                       ? stored.at(nlohmann::json::json_pointer(path))
                                       : nlohmann::json("(absent)");
        out << "  " << path << ": stored " << was.dump() << ", now " << (op.contains("value") ? op.at("value").dump() : "(absent)")
            << "\n";
    }
    return out.str();
}

TEST(StoredReport, TheSeededMatchPlaysAsStored) {
    // Seed 7 is the match the team checks by hand as well; a whole match, so that a change late in
    // it (a tower's return, the last growth steps, the final ranking) shows too.
    const Stored cases[] = {
        {"seed7.json", "--headless --autoplay --seed 7 --fixed-dt 0.0166666 --difficulty top"},
    };
    const bool regenerate = std::getenv(kRegenerate) && *std::getenv(kRegenerate);
    for (const Stored& c : cases) {
        SCOPED_TRACE(c.file);
        testutil::TempDir dir;
        ASSERT_TRUE(dir.ok());
        const std::string reportPath = dir / "report.json";
        const std::string cmd = std::string(BEAMUP_BINARY) + " " + c.args + " --data-dir " + dir.path() + " --report " +
                                reportPath + " >" + (dir / "out.log") + " 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream in(reportPath);
        ASSERT_TRUE(in) << "the program wrote no report";
        const nlohmann::json now = Comparable(nlohmann::json::parse(in, nullptr, false));
        ASSERT_FALSE(now.is_discarded()) << "the program's report is not JSON";

        const std::string storedPath = std::string(BEAMUP_SOURCE_DIR) + "/tests/content/reports/" + c.file;
        if (regenerate) {
            std::ofstream out(storedPath, std::ios::trunc);
            out << now.dump(2) << "\n";
            ASSERT_TRUE(out.good()) << "could not write " << storedPath;
            std::cout << "regenerated " << storedPath << "\n";
            continue;
        }
        std::ifstream storedIn(storedPath);
        ASSERT_TRUE(storedIn) << storedPath << " is missing; write it with " << kRegenerate << "=1";
        const nlohmann::json stored = nlohmann::json::parse(storedIn, nullptr, false);
        ASSERT_FALSE(stored.is_discarded()) << storedPath << " is not JSON";
        EXPECT_TRUE(stored == now) << "The seeded match (" << c.args << ") no longer plays as " << storedPath
                               << " records:\n"
                               << Differences(stored, now)
                               << "If the change means to change how the match plays, regenerate the file on purpose with\n  "
                               << kRegenerate << "=1 beamup_tests --gtest_filter='StoredReport.*'\n"
                               << "and commit it with the change. Otherwise the change altered the match by accident.";
    }
}

}  // namespace
