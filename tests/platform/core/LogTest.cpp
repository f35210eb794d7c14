// The log takes outside input (typed names, server answers, paths): what it writes must read as
// what it is, one line a line, and its files must stay bounded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RotatingFile.h"
#include "tests/platform/store/TempDir.h"

using engine::Log;

TEST(Log, EveryLineIsWrittenAsPrintableText) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain name", "plain name"},
        {"Zoë 中文 🛸", "Zoë 中文 🛸"},                                          // UTF-8 is kept whole
        {"Bob\n[error] forged", "Bob\\x0a[error] forged"},                     // no line of its own
        {"tab\tcr\r", "tab\\x09cr\\x0d"},
        {"abc\xE2\x80\xAE" "fdp.exe", "abc\\u{202e}fdp.exe"},                   // right-to-left override
        {"\xE2\x81\xA6x\xE2\x81\xA9", "\\u{2066}x\\u{2069}"},                   // isolates
        {"\xC2\x85next", "\\u{0085}next"},                                      // a C1 control
        {"bad \xFF\xC0\xAF end", "bad \\xff\\xc0\\xaf end"},                    // not UTF-8, overlong
        {"cut \xE4\xB8", "cut \\xe4\\xb8"},                                     // a sequence cut short
    };
    for (const Case& c : cases) EXPECT_EQ(Log::Printable(c.in), c.out) << c.out;
}

TEST(Log, AHugeLineIsCutAtACharacterAndSaysHowMuchWasCut) {
    std::string name(5'000'000, 'a');
    // The two bytes sit at the last index inside the limit and the first one past it, so a cut by
    // bytes alone would keep C3 without its A9.
    name[Log::kMaxLineBytes - 1] = '\xC3';   // "é" straddling the cut
    name[Log::kMaxLineBytes] = '\xA9';
    const std::string out = Log::Printable(name);
    // The 40 bytes of slack leave room for the note that says how much was cut.
    EXPECT_LT(out.size(), Log::kMaxLineBytes + 40);
    EXPECT_NE(out.find(" more bytes)"), std::string::npos) << out.substr(out.size() - 40);
    EXPECT_EQ(out.find('\xC3'), std::string::npos) << "half a character was kept";
    engine::Engine e;
    Log::SetEcho(false);
    Log::Info(name);
    // The kept line must equal Printable's result, so the limit holds in memory as well as in the
    // file.
    EXPECT_EQ(Log::Lines().back(), out);
}

TEST(Log, TheFileRotatesOnceFullAndAFullFileFromAnEarlierRunMovesAside) {
    testutil::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir / "beamup.log";
    {
        // The block closes the stream, so all its bytes are on disk before OpenFile looks at the
        // file.
        std::ofstream old(path);
        // Exactly the cap, not a byte more: a file that has just reached it already counts as
        // full.
        old << std::string(engine::RotatingFile::kDefaultCap, 'x');
    }
    engine::Engine e;
    Log::SetEcho(false);
    ASSERT_TRUE(Log::OpenFile(path));
    EXPECT_TRUE(std::filesystem::exists(path + ".1")) << "the full file of the last run stays as the older generation";
    EXPECT_EQ(std::filesystem::file_size(path), 0u);

    const std::string line(1000, 'y');
    for (int i = 0; i < 1100; ++i) Log::Info(line);   // just over a cap's worth
    Log::Info("newest");
    // Closed before the sizes are read, so no written line is still waiting in a buffer.
    Log::CloseFile();
    EXPECT_LT(std::filesystem::file_size(path), engine::RotatingFile::kDefaultCap);
    // A file may run past the cap by the line that fills it; 2000 covers one 1000-character line
    // with its prefix.
    EXPECT_LE(std::filesystem::file_size(path + ".1"), engine::RotatingFile::kDefaultCap + 2000);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("newest"), std::string::npos) << "the newest line went to the fresh file";
}

TEST(Log, AWrittenLineStartsWithItsSecondsOnTheMonotonicClockAndItsLevel) {
    testutil::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string path = dir / "beamup.log";
    engine::Engine e;
    Log::SetEcho(false);
    ASSERT_TRUE(Log::OpenFile(path));
    Log::Info("first");
    Log::Warning("second");
    Log::Error("third");
    Log::CloseFile();
    EXPECT_EQ(Log::Lines().back(), "third") << "the kept lines are the text alone";

    std::ifstream in(path);
    const char* levels[] = {"info", "warning", "error"};
    const char* texts[] = {"first", "second", "third"};
    double last = 0;
    std::string line;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(std::getline(in, line));
        double seconds = -1;
        char level[16] = {};
        int textAt = 0;
        // %n stores how many characters were read and is not counted in the result, so 2 is a full
        // match. %15[a-z] leaves the last byte of level for the terminator.
        ASSERT_EQ(std::sscanf(line.c_str(), "[%lf] [%15[a-z]] %n", &seconds, level, &textAt), 2) << line;
        // Index 0 is the opening bracket and 1 to 9 are the seconds, so the closing bracket falls
        // on 10.
        EXPECT_EQ(line[10], ']') << "the seconds take nine columns: " << line;
        EXPECT_STREQ(level, levels[i]);
        EXPECT_EQ(line.substr(static_cast<size_t>(textAt)), texts[i]);
        // Equal times are allowed, as lines written close together can print the same seconds.
        EXPECT_GE(seconds, last) << "a later line has an earlier time";
        last = seconds;
    }
}
