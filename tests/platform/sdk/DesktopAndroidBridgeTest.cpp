// The Android bridge's message delivery and the desktop stand-in for the game's two plugins: the
// permission answers each command-line choice gives, the share call's arguments, and the address
// the desktop viewer is handed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/DesktopAndroidBridge.h"
#include "platform/sdk/InstalledApps.h"
#include "platform/sdk/MessageReceiver.h"

namespace {

using engine::AndroidBridge;
using engine::DesktopAndroidBridge;

// Being both a Behaviour and a MessageReceiver lets it sit on a scene object and take what the
// bridge delivers there. It keeps every message in arrival order, so a test can check count and
// sequence as well as content.
struct Inbox : engine::Behaviour, engine::MessageReceiver {
    std::vector<std::string> got;   // "method argument"
    void ReceiveMessage(const std::string& method, const std::string& argument) override { got.push_back(method + " " + argument); }
};

class DesktopAndroidBridgeTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.05f;
    DesktopAndroidBridgeTest() {
        engine::Log::SetEcho(false);
        engine::Log::ClearLines();
        // Permission answers are delivered to the object of this name, so the inbox has to sit on
        // it. The scene owns the component; the raw pointer is good only while `e` lives.
        inbox = &e.scene().CreateObject("NativeActivity").AddComponent<Inbox>();
    }
    // The installed bridge and the viewer are static state that outlives a test. A viewer left
    // behind would hold references to the locals of a finished test body.
    ~DesktopAndroidBridgeTest() override {
        AndroidBridge::Install(nullptr);
        DesktopAndroidBridge::SetViewer({});
    }
    // Makes a bridge with the given answer and installs it as the current one. Each call starts
    // with no permission held and no requests counted, which lets one test go through several
    // answers.
    std::shared_ptr<DesktopAndroidBridge> Bridge(DesktopAndroidBridge::Answer answer) {
        auto b = std::make_shared<DesktopAndroidBridge>(DesktopAndroidBridge::Options{.answer = answer, .answerSeconds = 0.2f});
        AndroidBridge::Install(b);
        return b;
    }
    bool Has(DesktopAndroidBridge& b, const char* method) {
        return b.CallStaticBool(DesktopAndroidBridge::kPermissionClass, method, {kStorage});
    }
    // Asks once and runs ten frames of 0.05 s, 0.5 s in all. The answer is due after 0.2 s, about
    // four frames, so it has arrived before the caller goes on and two requests never overlap.
    void Request(DesktopAndroidBridge& b) {
        b.CallStatic(DesktopAndroidBridge::kPermissionClass, "requestPermission", {kStorage});
        e.Run(10, kDt);
    }
    static constexpr const char* kStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
    engine::Engine e;
    Inbox* inbox = nullptr;
};

// In the deny-once row the first request is refused and the second granted, so the permission ends
// up held and not denied forever. An unknown name behaves as "grant".
TEST_F(DesktopAndroidBridgeTest, EachChoiceAnswersTwoRequestsAsAPlayerWould) {
    struct Case {
        const char* name;          // the command-line value
        const char* first;         // the answer to the first request
        const char* second;        // and to the next
        bool heldAfter, foreverAfter;
    };
    const Case cases[] = {
        {"grant", "_OnPermissionGranted", "_OnPermissionGranted", true, false},
        {"deny-once", "_OnPermissionDeniedOnce", "_OnPermissionGranted", true, false},
        {"deny-forever", "_OnPermissionDeniedForever", "_OnPermissionDeniedForever", false, true},
        {"anything else", "_OnPermissionGranted", "_OnPermissionGranted", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inbox belongs to the fixture, not to the case, so the messages of the previous row
        // must go first.
        inbox->got.clear();
        auto b = Bridge(DesktopAndroidBridge::AnswerFromName(c.name));
        EXPECT_FALSE(Has(*b, "hasPermission"));
        Request(*b);
        Request(*b);
        EXPECT_EQ(inbox->got, (std::vector<std::string>{std::string(c.first) + " " + kStorage, std::string(c.second) + " " + kStorage}));
        EXPECT_EQ(Has(*b, "hasPermission"), c.heldAfter);
        EXPECT_EQ(Has(*b, "isPermissionDeniedForever"), c.foreverAfter);
        // A request made when the permission is already held, or denied forever, still counts and
        // still gets its answer.
        EXPECT_EQ(b->requests(), 2);
    }
}

TEST_F(DesktopAndroidBridgeTest, MessagesArriveAtTheNextFrameForTheNamedObjectOnly) {
    engine::GameObject& other = e.scene().CreateObject("Elsewhere");
    Inbox& elsewhere = other.AddComponent<Inbox>();
    AndroidBridge::SendMessage("NativeActivity", "_Ping", "1");
    AndroidBridge::SendMessage("Nobody", "_Ping", "2");
    EXPECT_TRUE(inbox->got.empty());   // never inside the caller's call
    e.Run(1, kDt);
    EXPECT_EQ(inbox->got, std::vector<std::string>{"_Ping 1"});
    EXPECT_TRUE(elsewhere.got.empty());
    // A message to a name that no active object has is dropped with a log line, and the other
    // message still arrives.
    EXPECT_TRUE(engine::Log::Contains("no active object 'Nobody'"));

    // A new bridge is a new Java side: answers queued for the old one are not delivered.
    AndroidBridge::SendMessage("NativeActivity", "_Ping", "stale");
    Bridge(DesktopAndroidBridge::Answer::Grant);
    e.Run(2, kDt);
    // Still the one "_Ping 1" from before: installing the new bridge discarded the "stale"
    // message, though two frames have run since.
    EXPECT_EQ(inbox->got.size(), 1u);
}

TEST_F(DesktopAndroidBridgeTest, ShareTakesTheActivityAndThreeTextsAndHandsTheFileToTheViewer) {
    auto b = Bridge(DesktopAndroidBridge::Answer::Grant);
    std::vector<std::string> opened, links;
    DesktopAndroidBridge::SetViewer([&](const std::string& url, const std::string& link) {
        opened.push_back(url);
        links.push_back(link);
        return true;
    });
    b->CallStatic(DesktopAndroidBridge::kShareClass, "Share", {"/tmp/x.png", "t", "m"});                  // no activity
    // The count of arguments is right here, but the first is a plain string where the activity
    // belongs, so nothing is recorded and the viewer is not called.
    b->CallStatic(DesktopAndroidBridge::kShareClass, "Share", {"not the activity", "/tmp/x.png", "t", "m"});
    EXPECT_TRUE(b->shared().empty());
    EXPECT_TRUE(opened.empty());

    b->CallStatic(DesktopAndroidBridge::kShareClass, "Share",
                  {AndroidBridge::Arg::Activity(), "/tmp/my data/100%;$(x).png", "#Title", "Hello"});
    ASSERT_EQ(b->shared().size(), 1u);
    EXPECT_EQ(b->shared()[0].path, "/tmp/my data/100%;$(x).png");
    EXPECT_EQ(b->shared()[0].title, "#Title");
    EXPECT_EQ(b->shared()[0].message, "Hello");
    // The viewer gets an address, every byte that could be read as anything but a path escaped.
    EXPECT_EQ(opened, std::vector<std::string>{"file:///tmp/my%20data/100%25%3B%24%28x%29.png"});
    EXPECT_TRUE(engine::Log::Contains("share: /tmp/my data/100%;$(x).png"));

    // A link travels fifth, beside the texts, and is logged with them.
    b->CallStatic(DesktopAndroidBridge::kShareClass, "Share",
                  {AndroidBridge::Arg::Activity(), "/tmp/x.png", "#Title", "Hello", "https://example.org/?challenge=AQ"});
    ASSERT_EQ(b->shared().size(), 2u);
    EXPECT_EQ(b->shared()[1].link, "https://example.org/?challenge=AQ");
    // The first share had no fifth argument, so the viewer got an empty link with it.
    EXPECT_EQ(links, (std::vector<std::string>{"", "https://example.org/?challenge=AQ"}));
    EXPECT_TRUE(engine::Log::Contains("link https://example.org/?challenge=AQ"));
}

TEST_F(DesktopAndroidBridgeTest, UnknownClassesAndMethodsAreRefusedAndLogged) {
    auto b = Bridge(DesktopAndroidBridge::Answer::Grant);
    EXPECT_FALSE(b->CallStaticBool("com.example.Missing", "hasPermission", {kStorage}));
    // The method exists but is called without the permission it should ask about; the answer is a
    // plain false.
    EXPECT_FALSE(b->CallStaticBool(DesktopAndroidBridge::kPermissionClass, "hasPermission", {}));
    b->CallStatic(DesktopAndroidBridge::kPermissionClass, "grantEverything", {kStorage});
    // Runs well past the 0.2 s an answer takes, so an empty inbox means that none was ever
    // scheduled, not that it is still on its way.
    e.Run(10, kDt);
    EXPECT_TRUE(inbox->got.empty());
    EXPECT_EQ(b->requests(), 0);
    EXPECT_TRUE(engine::Log::Contains("bridge: no method com.quorvale.nativeservice.Permission.grantEverything"));
}

}  // namespace

// Follows the chain a game would call on a phone: activity, package manager, launch intent. Each
// step returns an object that tests false when null, and failures are reported through
// `exception`.
TEST_F(DesktopAndroidBridgeTest, TheActivitysPackageManagerAnswersWhetherAnAppCanBeLaunched) {
    auto b = Bridge(DesktopAndroidBridge::Answer::Grant);
    engine::InstalledApps::SetInstalled({"com.quorvale.other"});
    std::string exception;
    const AndroidBridge::JavaObject packages = b->CallObject(AndroidBridge::Activity(), "getPackageManager", {}, exception);
    ASSERT_TRUE(packages);
    EXPECT_TRUE(b->CallObject(packages, "getLaunchIntentForPackage", {"com.quorvale.other"}, exception));
    // An app that is not in the list gives a null intent and leaves `exception` untouched, so
    // callers must tell "not installed" from a failed call by looking at both.
    EXPECT_FALSE(b->CallObject(packages, "getLaunchIntentForPackage", {"com.quorvale.absent"}, exception));
    EXPECT_TRUE(exception.empty()) << "a null answer is not an exception";
    // What a phone would refuse throws, with the reason.
    EXPECT_FALSE(b->CallObject(AndroidBridge::Activity(), "getLaunchIntentForPackage", {"x"}, exception));
    EXPECT_NE(exception.find("NoSuchMethodError"), std::string::npos) << exception;
    engine::InstalledApps::SetInstalled({});
}
