#include <gtest/gtest.h>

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
#include "platform/sdk/GameServices.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

// Runs the driver against an engine until it ends; returns the status and the frames it took.
ScriptDriver::Status Play(Engine& e, ScriptedInput& input, ScriptDriver& d, int& frames, int maxFrames = 1000) {
    frames = 0;
    for (;;) {
        const auto s = d.Step(e.scene(), input, 0.25f);
        if (s != ScriptDriver::Status::Running || frames >= maxFrames) return s;
        e.Frame(0.25f);
        ++frames;
    }
}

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
    GameObject* banner = nullptr;
    void Update() override {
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
        {"fly away", "unknown command 'fly'"},
    };
    for (auto [text, mention] : cases) {
        std::vector<ScriptDriver::Command> cmds;
        std::string error;
        EXPECT_FALSE(ScriptDriver::Parse(text, cmds, error)) << text;
        EXPECT_NE(error.find(mention), std::string::npos) << error;
        EXPECT_EQ(error.rfind("script line ", 0), 0u) << error;
    }
}

TEST(ScriptDriver, WaitsUntilAnObjectIsActiveThenChecksTextAndInput) {
    Engine e;
    ScriptedInput input;
    e.SetInputSource(&input);
    GameObject& banner = e.scene().CreateObject("Banner");
    banner.AddComponent<ui::Text>().text = "kills : 1";
    banner.SetActive(false);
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
    EXPECT_EQ(frames, 4 + 1 + 2 + 1);
    EXPECT_FALSE(Input::GetMouseButton());
}

TEST(ScriptDriver, FailsOnTheFirstFailingCommandAndOnATimeout) {
    Engine e;
    ScriptedInput input;
    int frames = 0;
    ScriptDriver a = FromText("frames 2\nexpect active Nothing\nframes 100\n");
    EXPECT_EQ(Play(e, input, a, frames), ScriptDriver::Status::Failed);
    EXPECT_EQ(a.error(), "script line 2: Nothing is not active");
    EXPECT_EQ(frames, 2);

    ScriptDriver b = FromText("until Ghost active 1\n");
    EXPECT_EQ(Play(e, input, b, frames), ScriptDriver::Status::Failed);
    EXPECT_NE(b.error().find("timed out"), std::string::npos);
    EXPECT_EQ(frames, 4);

    ScriptDriver c = FromText("screenshot /tmp/x.png\n");   // no window: an error, not a silent pass
    EXPECT_EQ(Play(e, input, c, frames), ScriptDriver::Status::Failed);
    EXPECT_NE(c.error().find("headless"), std::string::npos);
}

TEST(ScriptDriver, DumpWritesEveryObjectWithPathActivityAndText) {
    Engine e;
    GameObject& page = e.scene().CreateObject("Page");
    GameObject& label = e.scene().CreateObject("Label", &page.transform());
    label.AddComponent<ui::Text>().text = "1:59";
    page.SetActive(false);
    const std::string path = std::filesystem::temp_directory_path() / "beamup-dump-test.json";
    std::string error;
    ASSERT_TRUE(ScriptDriver::Dump(e.scene(), path, error)) << error;
    std::ifstream in(path);
    const auto j = nlohmann::json::parse(in);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[1]["path"], "Page/Label");
    EXPECT_EQ(j[1]["active"], false);
    EXPECT_EQ(j[1]["text"], "1:59");
    std::filesystem::remove(path);
}

TEST(ScriptDriver, TheSdkStandInsAddNoObjectToTheScene) {
    Engine e;
    e.scene().CreateObject("Page");
    // Every kind of waiting answer: a network start, a sign-in, a message to the Java side's receiver.
    bool ready = false, signedIn = false;
    AdNetwork::Current().Initialize([&] { ready = true; });
    GameServices::Current().Authenticate([&](bool ok) { signedIn = ok; });
    AndroidBridge::SendMessage("Page", "_OnPermissionGranted", "x");
    e.Run(60, 0.05f);
    EXPECT_TRUE(ready);
    EXPECT_TRUE(signedIn);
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
    std::ofstream(dir + "/ok.txt") << "frames 3\nexpect log starting\nexpect setting no_such_key 0\nquit\n";
    std::ofstream(dir + "/bad.txt") << "frames 1\nexpect active Menu\n";
    auto run = [&](const std::string& script) {
        const std::string cmd = std::string(BEAMUP_BINARY) + " --headless --data-dir " + dir + " --script " + dir +
                                "/" + script + " > " + dir + "/out 2>&1";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(run("ok.txt"), 0);
    EXPECT_EQ(run("bad.txt"), 1);
    std::ifstream out(dir + "/out");
    const std::string text((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(text.find("script line 2: Menu is not active"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}
