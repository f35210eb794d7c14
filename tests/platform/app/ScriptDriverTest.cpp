/*
 * Tests the script driver at three levels: its parser alone, its commands stepped against a real
 * engine in this process, and the built program run as a child with a script file. Parsing tests
 * compare the commands or the error text that a string gives. Playing tests go through FromText
 * and Play, which step the driver and the engine in turn and count frames, so expected frame
 * totals show how long each command lasts. Dump tests write the scene as JSON and read it back.
 * The pixel check runs on an image built in memory, since it needs no window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "platform/app/ScriptDriver.h"
#include "platform/app/Engine.h"
#include "platform/core/Time.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/sdk/DemoAdNetwork.h"
#include "platform/scene/Screen.h"
#include "platform/sdk/GameServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// Runs the driver against an engine until it ends; returns the status and the frames it took.
ScriptDriver::Status Play(Engine& e, ScriptedInput& input, ScriptDriver& d, int& frames, int maxFrames = 1000) {
    // Starts from zero on each call, so one counter can serve several scripts in a row, as in the
    // failure test below.
    frames = 0;
    for (;;) {
        // The driver steps before the frame, so the input it sets is there for the frame that
        // follows. Both get the same 0.25 s, which keeps the driver's waits in line with engine
        // time, and a quarter adds up exactly in binary: 0.5 s is two frames.
        const auto s = d.Step(e.scene(), input, 0.25f);
        // The status is checked before the frame runs, so the step that ends a script adds nothing
        // to the count. At maxFrames the result is still Running, which makes a stuck script fail
        // the caller's comparison instead of hanging the test.
        if (s != ScriptDriver::Status::Running || frames >= maxFrames) return s;
        e.Frame(0.25f);
        ++frames;
    }
}

// For scripts meant to be well formed. A parse error is reported with EXPECT because gtest's
// ASSERT macros return without a value and so can't be used in a function that returns one.
ScriptDriver FromText(const std::string& text) {
    std::vector<ScriptDriver::Command> cmds;
    std::string error;
    EXPECT_TRUE(ScriptDriver::Parse(text, cmds, error)) << error;
    ScriptDriver d;
    d.SetCommands(std::move(cmds));
    return d;
}

// Shows the object "Banner" from the fourth frame on.
struct ShowLater : Behaviour {
    // Not owned. It has to be set before the first frame, because Update uses it without a null
    // check.
    GameObject* banner = nullptr;
    void Update() override {
        // Acts on one exact frame number, so the frame on which a script's `until` is satisfied is
        // known beforehand.
        if (Time::frameCount() == 4) banner->SetActive(true);
    }
};

}  // namespace

TEST(ScriptDriver, RefusesMalformedLinesNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait\n", "line 1"},
        {"# comment\n\nwait -1\n", "line 3"},
        {"frames 2.5", "frames"},
        {"until X visible", "until"},
        {"press 10", "press"},
        {"hold 1 2", "hold"},
        {"key Hyper", "unknown key"},
        {"expect colour X red", "expect"},
        {"expect layout now", "expect takes"},
        {"fly away", "unknown command 'fly'"},
        // Numbers: the whole word, in decimal, within its type once converted.
        {"frames 1e2", "frames takes a whole N ('1e2' is not a whole number)"},
        {"frames 0x10", "'0x10' is not a whole number"},
        {"frames 3 # three\nframes 12abc", "line 2: frames takes a whole N ('12abc'"},
        {"frames -1", "'-1' is negative"},
        {"frames 99999999999999999999", "'99999999999999999999' is out of range"},
        {"wait 1e300", "wait takes SECONDS ('1e300' is out of range)"},
        {"wait 1e-50", "'1e-50' is out of range"},
        {"wait inf", "'inf' is not a number"},
        {"wait nan", "'nan' is not a number"},
        {"wait 0x1p3", "'0x1p3' is not a number"},
        {"wait 2s", "'2s' is not a number"},
        {"wait 1 2", "wait takes SECONDS"},
        {"until Menu active 1e39", "until takes NAME active|inactive [TIMEOUT] ('1e39' is out of range)"},
        // A run must be able to end: an hour at most, ten million frames at most.
        {"wait 1e9", "wait takes SECONDS ('1e9' is more than an hour)"},
        {"wait 3600.5", "'3600.5' is more than an hour"},
        {"hold 1 1 1e9", "hold takes X Y SECONDS ('1e9' is more than an hour)"},
        {"until X active 1e9", "until takes NAME active|inactive [TIMEOUT] ('1e9' is more than an hour)"},
        {"frames 4294967295", "frames takes a whole N ('4294967295' is more than 10000000)"},
        {"frames 10000001", "'10000001' is more than 10000000"},
        {"press 1e39 0", "press takes X Y ('1e39' is out of range)"},
        {"drag 10 ten", "drag takes X Y ('ten' is not a number)"},
        {"hold 1 2 -0.5", "hold takes X Y SECONDS ('-0.5' is negative)"},
        {"release now", "release takes nothing"},
        {"type", "type takes TEXT"},
        {"dump", "dump takes PATH"},
        {"quit 1", "quit takes nothing"},
    };
    for (auto [text, mention] : cases) {
        std::vector<ScriptDriver::Command> cmds;
        std::string error;
        EXPECT_FALSE(ScriptDriver::Parse(text, cmds, error)) << text;
        // Only a part of the message is looked for, so a case can name just the word or the limit
        // it is about.
        EXPECT_NE(error.find(mention), std::string::npos) << error;
        // rfind from position 0 can match only at the start, so this asks for the prefix without
        // searching the rest.
        EXPECT_EQ(error.rfind("script line ", 0), 0u) << error;
    }
}

TEST(ScriptDriver, RefusesALineLongerThanTheLimitInsteadOfReadingIt) {
    // Five characters of `type ` and 4096 letters make 4101, over the limit. Cut to the limit
    // further down, the same string must parse.
    const std::string longLine = "type " + std::string(ScriptDriver::kMaxLineChars, 'a');
    std::vector<ScriptDriver::Command> cmds;
    std::string error;
    EXPECT_FALSE(ScriptDriver::Parse("wait 1\n" + longLine + "\n", cmds, error));
    EXPECT_EQ(error, "script line 2: longer than 4096 characters");
    // At the limit it is a line like any other.
    EXPECT_TRUE(ScriptDriver::Parse(longLine.substr(0, ScriptDriver::kMaxLineChars), cmds, error)) << error;
    // Characters, not bytes: 4096 of them in two-byte letters are still one line.
    std::string accents = "type ";
    // Adds one two-byte letter for each character still free after `type `: 4091 letters, so 4096
    // characters in 8187 bytes. A limit counted in bytes would refuse this line.
    for (size_t i = accents.size(); i < ScriptDriver::kMaxLineChars; ++i) accents += "\xC3\xA9";
    ASSERT_TRUE(ScriptDriver::Parse(accents, cmds, error)) << error;
    // The text is the line without its five-character verb, 4091 letters of two bytes, or 8182
    // bytes. The list still held the command of the previous parse, so this also shows that Parse
    // replaces what is in it rather than adding to it.
    EXPECT_EQ(cmds.at(0).text.size(), 2 * (ScriptDriver::kMaxLineChars - 5));
    // One letter more makes 4097 characters.
    EXPECT_FALSE(ScriptDriver::Parse(accents + "\xC3\xA9", cmds, error));
    EXPECT_EQ(error, "script line 1: longer than 4096 characters");
}

TEST(ScriptDriver, ParsesEachLineOnceIntoItsVerbAndArguments) {
    using V = ScriptDriver::Verb;
    using C = ScriptDriver::Command;
    // Fields a case doesn't name keep Command's defaults, and the loop compares them too, so a
    // verb that sets a field it has no use for fails. Leading zeros stay decimal (007 is 7), text
    // loses its outer blanks but keeps the inner ones, and `expect text` with a name alone expects
    // empty text. The pixel check has a test of its own further down.
    const std::pair<const char*, C> cases[] = {
        {"wait 0.5", {.verb = V::Wait, .seconds = 0.5f}},
        {"wait 1e2", {.verb = V::Wait, .seconds = 100}},
        {"wait 0", {.verb = V::Wait}},
        {"frames 12", {.verb = V::Frames, .frames = 12}},
        {"frames 007", {.verb = V::Frames, .frames = 7}},
        {"frames 10000000", {.verb = V::Frames, .frames = 10'000'000}},
        {"wait 3600", {.verb = V::Wait, .seconds = 3600}},
        {"until Banner inactive", {.verb = V::Until, .name = "Banner", .seconds = ScriptDriver::kDefaultUntilTimeout, .active = false}},
        {"until Banner active 2.5", {.verb = V::Until, .name = "Banner", .seconds = 2.5f}},
        {"tap PlayButton", {.verb = V::Tap, .name = "PlayButton"}},
        {"press -20 1920.5", {.verb = V::Press, .at = {-20, 1920.5f}}},
        {"drag .5 3.", {.verb = V::Drag, .at = {0.5f, 3}}},
        {"hold 540 960 0.75", {.verb = V::Hold, .at = {540, 960}, .seconds = 0.75f}},
        {"release", {.verb = V::Release}},
        {"key escape", {.verb = V::Key, .key = Key::Escape}},
        {"type  two  words ", {.verb = V::Type, .text = "two  words"}},
        {"screenshot shots/menu.png", {.verb = V::Screenshot, .name = "shots/menu.png"}},
        {"dump scene.json", {.verb = V::Dump, .name = "scene.json"}},
        {"expect active Menu", {.verb = V::ExpectActive, .name = "Menu"}},
        {"expect inactive Menu", {.verb = V::ExpectActive, .name = "Menu", .active = false}},
        {"expect text Kills kills : 1 ", {.verb = V::ExpectText, .name = "Kills", .text = "kills : 1"}},
        {"expect text Empty", {.verb = V::ExpectText, .name = "Empty"}},
        {"expect setting coins 250", {.verb = V::ExpectSetting, .name = "coins", .text = "250"}},
        {"expect log signed in", {.verb = V::ExpectLog, .text = "signed in"}},
        {"expect layout", {.verb = V::ExpectLayout}},
        {"\t quit   # the end", {.verb = V::Quit}},
    };
    for (const auto& [text, want] : cases) {
        std::vector<C> cmds;
        std::string error;
        ASSERT_TRUE(ScriptDriver::Parse(text, cmds, error)) << text << ": " << error;
        ASSERT_EQ(cmds.size(), 1u) << text;
        const C& got = cmds[0];
        EXPECT_EQ(got.line, 1) << text;
        EXPECT_EQ(got.verb, want.verb) << text;
        // Numbers are compared exactly, which works because the values written in the table, such
        // as 0.75 and 1920.5, have an exact binary form.
        EXPECT_EQ(got.name, want.name) << text;
        EXPECT_EQ(got.text, want.text) << text;
        EXPECT_EQ(got.at.x, want.at.x) << text;
        EXPECT_EQ(got.at.y, want.at.y) << text;
        EXPECT_EQ(got.seconds, want.seconds) << text;
        EXPECT_EQ(got.frames, want.frames) << text;
        EXPECT_EQ(got.active, want.active) << text;
        EXPECT_EQ(got.key, want.key) << text;
    }
}

TEST(ScriptDriver, LoadRefusesWhatIsNoScriptFile) {
    char tmpl[] = "/tmp/beamup-load-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    // One byte over the limit. Newlines alone would be a valid empty script, so size is the only
    // thing to refuse.
    std::ofstream(dir + "/big.txt") << std::string(ScriptDriver::kMaxScriptBytes + 1, '\n');
    // `frames 1` is eight bytes, so the newlines fill the file to exactly the limit, which must
    // still load.
    std::ofstream(dir + "/limit.txt") << "frames 1" << std::string(ScriptDriver::kMaxScriptBytes - 8, '\n');
    // A directory and an endless device are turned down for what they are. Reading /dev/zero to
    // find its length would never finish.
    const std::pair<std::string, const char*> cases[] = {
        {dir, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {dir + "/missing.txt", "cannot read script"},
        {dir + "/big.txt", "is longer than 1048576 bytes"},
    };
    for (const auto& [path, mention] : cases) {
        ScriptDriver d;
        std::string error;
        EXPECT_FALSE(d.Load(path, error)) << path;
        EXPECT_NE(error.find(mention), std::string::npos) << error;
        // The message must quote the path as it was given, whichever reason it states.
        EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
    }
    ScriptDriver d;
    std::string error;
    EXPECT_TRUE(d.Load(dir + "/limit.txt", error)) << error;
    std::filesystem::remove_all(dir);
}

TEST(ScriptDriver, WaitsUntilAnObjectIsActiveThenChecksTextAndInput) {
    Engine e;
    ScriptedInput input;
    // Connects both sides: the driver writes presses into this object through Step, and the
    // engine's Input reads them from it during a frame.
    e.SetInputSource(&input);
    GameObject& banner = e.scene().CreateObject("Banner");
    banner.AddComponent<ui::Text>().text = "kills : 1";
    banner.SetActive(false);
    // The component sits on a second object, so it doesn't depend on the inactive banner to be
    // updated.
    e.scene().CreateObject("driver").AddComponent<ShowLater>().banner = &banner;

    ScriptDriver d = FromText(
        "expect inactive Banner\n"
        "until Banner active 5   # appears on frame 4\n"
        "expect text Banner kills : 1\n"
        "press 540 960\n"
        "wait 0.5\n"
        "release\n");
    int frames = 0;
    EXPECT_EQ(Play(e, input, d, frames), ScriptDriver::Status::Done) << d.error();
    // Four frames until the banner shows, one for the press, two for the 0.5 s wait and one for
    // the release. The `expect` commands take no frame, so they look at the scene as the frame
    // before left it.
    EXPECT_EQ(frames, 4 + 1 + 2 + 1);
    // The release had its own frame before the script reported Done, so Input has already seen the
    // button go up.
    EXPECT_FALSE(Input::GetMouseButton());
}

TEST(ScriptDriver, FailsOnTheFirstFailingCommandAndOnATimeout) {
    Engine e;
    ScriptedInput input;
    int frames = 0;
    // The last line is a trap: had the driver gone on after the failed check, the count would be
    // 102 and not 2.
    ScriptDriver a = FromText("frames 2\nexpect active Nothing\nframes 100\n");
    EXPECT_EQ(Play(e, input, a, frames), ScriptDriver::Status::Failed);
    EXPECT_EQ(a.error(), "script line 2: Nothing is not active");
    EXPECT_EQ(frames, 2);

    ScriptDriver b = FromText("until Ghost active 1\n");
    EXPECT_EQ(Play(e, input, b, frames), ScriptDriver::Status::Failed);
    EXPECT_NE(b.error().find("timed out"), std::string::npos);
    // The one-second timeout at 0.25 s a frame.
    EXPECT_EQ(frames, 4);

    ScriptDriver c = FromText("screenshot /tmp/x.png\n");   // no window: an error, not a silent pass
    EXPECT_EQ(Play(e, input, c, frames), ScriptDriver::Status::Failed);
    EXPECT_NE(c.error().find("headless"), std::string::npos);
}

TEST(ScriptDriver, DumpWritesEveryObjectWithPathActivityAndText) {
    Engine e;
    GameObject& page = e.scene().CreateObject("Page");
    GameObject& label = e.scene().CreateObject("Label", &page.transform());
    // Only the parent is switched off below, yet the label must be dumped as inactive: the dump
    // gives the state that results from the whole chain of parents, not the object's own flag.
    label.AddComponent<ui::Text>().text = "1:59";
    page.SetActive(false);
    const std::string path = std::filesystem::temp_directory_path() / "beamup-dump-test.json";
    std::string error;
    ASSERT_TRUE(ScriptDriver::Dump(e.scene(), path, error)) << error;
    std::ifstream in(path);
    const auto j = nlohmann::json::parse(in);
    // The dump is a flat array, with the page first and its child after it. The nesting shows only
    // in the path.
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[1]["path"], "Page/Label");
    EXPECT_EQ(j[1]["active"], false);
    EXPECT_EQ(j[1]["text"], "1:59");
    EXPECT_FALSE(j[1].contains("rect")) << "no RectTransform, no rectangle";
    std::filesystem::remove(path);
}

TEST(ScriptDriver, ADumpThatCannotBeWrittenSaysWhy) {
    Engine e;
    e.scene().CreateObject("Page");
    // Two different moments of failure: /dev/full can be opened but takes no data, while the other
    // path can't be opened at all. A dump that checked only the opening would report success for
    // the first.
    const std::pair<const char*, const char*> cases[] = {
        {"/dev/full", "cannot write dump '/dev/full': No space left on device"},
        {"/nonexistent/x/scene.json", "cannot write dump '/nonexistent/x/scene.json': No such file or directory"},
    };
    for (const auto& [path, said] : cases) {
        std::string error;
        EXPECT_FALSE(ScriptDriver::Dump(e.scene(), path, error)) << path;
        EXPECT_EQ(error, said);
    }
}

TEST(ScriptDriver, DumpGivesElementRectanglesInCanvasUnitsFromTheTopLeft) {
    // A 19.5:9 window: the canvas is 1080 × 2340, so a bar anchored to the bottom edge ends at 2340.
    Engine e;
    // Half the canvas size in each direction, so a rectangle given in window pixels would come out
    // at half the expected numbers.
    Screen::SetSize(540, 1170);
    GameObject& canvas = e.scene().CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::RectTransform>();
    auto& bar = e.scene().CreateObject("Bar", &canvas.transform()).AddComponent<ui::RectTransform>();
    // The anchors span the full width at the bottom edge, so sizeDelta.x is added to that width:
    // 1080 - 40 = 1040, centred by the pivot, which leaves 20 on each side. The height doesn't
    // stretch and stays 200.
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    bar.sizeDelta = {-40, 200};
    bar.anchoredPosition = {0, 10};
    const std::string path = std::filesystem::temp_directory_path() / "beamup-dump-rects.json";
    std::string error;
    ASSERT_TRUE(ScriptDriver::Dump(e.scene(), path, error)) << error;
    std::ifstream in(path);
    const auto j = nlohmann::json::parse(in);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["rect"], nlohmann::json({0, 0, 1080, 2340})) << "the canvas itself";
    EXPECT_EQ(j[1]["path"], "Canvas/Bar");
    // The bar's bottom is 10 above the canvas's and its top 210 above. Measured down from the top
    // that is 2340 - 210 = 2130, so y names the upper edge although the layout counts upwards.
    EXPECT_EQ(j[1]["rect"], nlohmann::json({20, 2340 - 210, 1040, 200}));
    // The size is set through a static call and not on this engine, so a 540 × 960 screen is set
    // for whatever runs next.
    Screen::SetSize(540, 960);
    std::filesystem::remove(path);
}

TEST(ScriptDriver, TheSdkStandInsAddNoObjectToTheScene) {
    Engine e;
    e.scene().CreateObject("Page");
    // Every kind of waiting answer: a network start, a sign-in, a message to the Java side's receiver.
    bool ready = false, signedIn = false;
    // The callbacks hold references to the two locals above, so the answers have to arrive during
    // the Run below, while those are still in scope.
    AdNetwork::Current().Initialize([&] { ready = true; });
    GameServices::Current().Authenticate([&](bool ok) { signedIn = ok; });
    AndroidBridge::SendMessage("Page", "_OnPermissionGranted", "x");
    e.Run(60, 0.05f);
    EXPECT_TRUE(ready);
    EXPECT_TRUE(signedIn);
    // Asked by name as well as through the dump, so a helper object would be noticed even if the
    // dump left it out.
    EXPECT_EQ(e.scene().Find("SdkPump"), nullptr);
    const std::string path = std::filesystem::temp_directory_path() / "beamup-dump-services.json";
    std::string error;
    ASSERT_TRUE(ScriptDriver::Dump(e.scene(), path, error)) << error;
    std::ifstream in(path);
    const auto j = nlohmann::json::parse(in);
    ASSERT_EQ(j.size(), 1u) << j.dump();
    EXPECT_EQ(j[0]["path"], "Page");
    std::filesystem::remove(path);
}

TEST(ScriptDriver, TheProgramEndsAFailedScriptWithStatusOne) {
    char tmpl[] = "/tmp/beamup-script-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    // For this script to end with 0, the program's log must contain `starting`, and a setting with
    // no stored value must compare equal to 0.
    std::ofstream(dir + "/ok.txt") << "frames 3\nexpect log starting\nexpect setting no_such_key 0\nquit\n";
    std::ofstream(dir + "/bad.txt") << "frames 1\nexpect active Menu\n";
    // Runs the real binary without a window, with its data kept in the temporary folder. Both
    // output streams go to one file, which each run overwrites.
    auto run = [&](const std::string& script) {
        const std::string cmd = std::string(BEAMUP_BINARY) + " --headless --data-dir " + dir + " --script " + dir +
                                "/" + script + " > " + dir + "/out 2>&1";
        const int raw = std::system(cmd.c_str());
        // system() returns a wait status, not the exit code. A program killed by a signal becomes
        // -1, which matches neither expected status.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(run("ok.txt"), 0);
    EXPECT_EQ(run("bad.txt"), 1);
    // Holds the output of bad.txt alone, since that run came last and replaced the first one's.
    // Swapping the two runs would break the search below.
    std::ifstream out(dir + "/out");
    const std::string text((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(text.find("script line 2: Menu is not active"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

TEST(ScriptDriver, TheProgramRefusesAScriptItCannotTakeWithOneLine) {
    char tmpl[] = "/tmp/beamup-script-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    std::ofstream(dir + "/hex.txt") << "frames 0x10\nquit\n";
    // A malformed line is a script error (status 1); a path that is no script is a usage error (2).
    const std::pair<std::string, int> cases[] = {{dir + "/hex.txt", 1}, {"/dev/zero", 2}, {dir, 2}};
    // In each case the whole output, both streams together, must be a single line. A script error
    // names the line in the script, and a usage error names the path that was passed.
    for (const auto& [script, status] : cases) {
        const std::string cmd = std::string(BEAMUP_BINARY) + " --headless --data-dir " + dir + "/data --script " +
                                script + " > " + dir + "/out 2>&1";
        const int raw = std::system(cmd.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, status) << script;
        std::ifstream out(dir + "/out");
        const std::string text((std::istreambuf_iterator<char>(out)), {});
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find(status == 1 ? "script line 1: frames takes a whole N" : script), std::string::npos) << text;
    }
    std::filesystem::remove_all(dir);
}

namespace {

// The check is a name, a radius, and then either `varied` or six hex digits in either case with an
// optional tolerance.
TEST(ScriptDriver, ExpectPixelsReadsItsCheckAndRefusesAMalformedOne) {
    std::vector<ScriptDriver::Command> cmds;
    std::string error;
    ASSERT_TRUE(ScriptDriver::Parse("expect pixels Saucer 16 5a9673 32\nexpect pixels Player 36 varied\n"
                                    "expect pixels Player 8 FFffFF",
                                    cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 3u);
    const ScriptDriver::PixelCheck& colour = cmds[0].pixels;
    EXPECT_EQ(cmds[0].verb, ScriptDriver::Verb::ExpectPixels);
    EXPECT_EQ(cmds[0].name, "Saucer");
    EXPECT_EQ(colour.radius, 16);
    EXPECT_FALSE(colour.varied);
    EXPECT_EQ(colour.rgb[0], 0x5a);
    EXPECT_EQ(colour.rgb[1], 0x96);
    EXPECT_EQ(colour.rgb[2], 0x73);
    EXPECT_EQ(colour.tolerance, 32);
    EXPECT_TRUE(cmds[1].pixels.varied);
    EXPECT_EQ(cmds[1].pixels.radius, 36);
    EXPECT_EQ(cmds[2].pixels.rgb[0], 0xff);
    // No tolerance was written on the third line, so the default applies.
    EXPECT_EQ(cmds[2].pixels.tolerance, ScriptDriver::kDefaultTolerance);

    // Each entry breaks one part of the form: a missing radius or colour, a negative radius, a
    // colour that isn't six hex digits, a tolerance after `varied`, one of 300, and an extra word.
    // They share one message, which states the form.
    for (const char* bad : {"expect pixels Player", "expect pixels Player 10", "expect pixels Player -1 varied",
                            "expect pixels Player 10 green", "expect pixels Player 10 12345", "expect pixels Player 10 varied 5",
                            "expect pixels Player 10 ffffff 300", "expect pixels Player 10 ffffff 1 2"}) {
        EXPECT_FALSE(ScriptDriver::Parse(bad, cmds, error)) << bad;
        EXPECT_NE(error.find("expect pixels takes NAME RADIUS"), std::string::npos) << bad << ": " << error;
    }
}

TEST(ScriptDriver, CheckPixelsLooksOnlyInTheSquareRoundThePoint) {
    // 40 × 20, one flat grey, with a 3 × 3 green patch whose centre is pixel (30, 5) from the top:
    // screen point (30.5, 14.5) from the bottom.
    Screenshot shot;
    shot.width = 40;
    shot.height = 20;
    shot.rgb.assign(40 * 20 * 3, 128);
    for (int y = 4; y <= 6; ++y) {
        for (int x = 29; x <= 31; ++x) {
            // Rows run from the top, three bytes a pixel: pixel (30, 5) starts at (5 * 40 + 30) *
            // 3 = 690. Points given to CheckPixels count from the bottom, so that pixel's centre
            // is at y = 20 - 5.5 = 14.5.
            uint8_t* px = &shot.rgb[(y * 40 + x) * 3];
            px[0] = 90, px[1] = 150, px[2] = 115;
        }
    }
    // Leaves `varied` at its default, which is true. The colour check has to turn it off.
    ScriptDriver::PixelCheck varied{.radius = 4};
    // The patch differs from this colour by 10, 10 and 5, each within 12 although their sum of 25
    // is not, so the tolerance applies to each channel separately. The grey differs by 48, 32 and
    // 18 and doesn't match.
    ScriptDriver::PixelCheck green{.radius = 4, .varied = false, .rgb = {80, 160, 110}, .tolerance = 12};
    struct Case {
        const char* what;
        Vec2 at;
        // A reference to one of the two checks above, which therefore have to outlive the table.
        const ScriptDriver::PixelCheck& check;
        bool passes;
    };
    // The patch fills only 9 pixels of the square round it, so some matching pixels are enough for
    // the colour check. From x = 22.5 a reach of 4 ends at 26.5, short of the patch's first
    // column, 29. The clipped square fails because the part on screen is flat grey, and a point
    // off the screen fails rather than passing unseen.
    const Case cases[] = {
        {"varied round the patch", {30.5f, 14.5f}, varied, true},
        {"flat away from it", {8, 10}, varied, false},
        {"the colour round the patch", {30.5f, 14.5f}, green, true},
        {"the colour with the patch just outside the square", {22.5f, 14.5f}, green, false},
        {"a square clipped by the screen's edge", {39.5f, 19.5f}, varied, false},
        {"off screen", {-1, 10}, varied, false},
    };
    for (const Case& c : cases) {
        // An empty string means the check passed; otherwise it is the reason.
        const std::string why = ScriptDriver::CheckPixels(shot, c.at, c.check);
        EXPECT_EQ(why.empty(), c.passes) << c.what << ": " << why;
    }
    // The reason names the colour found in hex: grey 128 is 80 in each channel.
    EXPECT_EQ(ScriptDriver::CheckPixels(shot, {8, 10}, varied), "one flat colour (808080)");
}

}  // namespace
