/*
 * Exercises two kinds of check: those that stop the program, watched by death tests that match
 * stderr, and the ENGINE_FAIL_IF macros, which log a message and return from the function. What a
 * build must do hangs on kDebugChecks: the misuse table is skipped when it is false, the
 * inert-component test when it is true. Log and the death test style are process-wide, so tests
 * that read the log clear it first and turn its echo back on afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/DebugCheck.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "tests/platform/scene/Probe.h"

using namespace engine;

namespace {

// The text as an extended regular expression that matches it literally (death tests match stderr
// against a regex; the messages hold brackets, backquotes and parentheses).
std::string Literally(const std::string& text) {
    // Puts a backslash before each character with a meaning in the regex and copies the rest, so
    // `if (ref)` becomes `if \(ref\)`.
    std::string out;
    for (char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// One row of the table: act commits the misuse on the Engine it is given, and the report must hold
// both where and says.
struct Misuse {
    const char* what;
    std::function<void(Engine&)> act;
    std::string says;   // the part of the message that names the fix
    const char* where;  // the file the check sits in
};

// co_return is what makes this a coroutine. It has nothing to do, as the StartRoutine call itself
// must stop.
Routine Idle() { co_return; }

}  // namespace

TEST(DebugChecks, EachMisuseStopsWithFileLineAndAMessageThatSaysHowToFixIt) {
    if (!kDebugChecks) GTEST_SKIP() << "built without BEAMUP_DEBUG_CHECKS";
    // The threadsafe style runs the test binary again for each death test instead of only forking,
    // so the code ahead of EXPECT_DEATH runs in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Misuse cases[] = {
        {"-> on an empty Ref",
         [](Engine&) { Ref<GameObject> none; none->SetActive(false); },
         "Ref<GameObject>::operator-> on an empty Ref: check it with `if (ref)` first",
         "src/platform/core/Object.h"},
        {"* on a Ref whose object was destroyed",
         [](Engine& e) {
             // The Ref is taken while the object lives, so after Destroy it is a Ref with a dead
             // target, which has another message than the empty one above.
             Ref<GameObject> gone(e.scene().CreateObject("gone"));
             e.scene().Destroy(*gone);
             (*gone).SetActive(false);
         },
         "Ref<GameObject>::operator* on a Ref whose target was destroyed: check it with `if (ref)` first, or "
         "keep the object alive",
         "src/platform/core/Object.h"},
        {"-> on a Ref to a destroyed behaviour",
         [](Engine& e) {
             Ref<Probe> probe(e.scene().CreateObject("o").AddComponent<Probe>(nullptr, "p"));
             e.scene().Destroy(*probe);
             probe->SetEnabled(false);
         },
         "Ref<Probe>::operator-> on a Ref whose target was destroyed", "src/platform/core/Object.h"},
        {"transform() of a behaviour never attached",
         [](Engine&) { Probe loose(nullptr, "loose"); loose.transform().SetPosition({1, 0, 0}); },
         "Behaviour::transform() before the behaviour is attached: add it with GameObject::AddComponent<T>()",
         "src/platform/scene/Behaviour.h"},
        {"a routine started on a behaviour never attached",
         [](Engine&) { Probe loose(nullptr, "loose"); loose.StartRoutine(Idle()); },
         "Behaviour::StartRoutine() before the behaviour is attached: add it with GameObject::AddComponent<T>()",
         "src/platform/scene/Behaviour.h"},
        {"AddComponent on a destroyed object",
         [](Engine& e) {
             // The object is reached through a plain reference, so no Ref check comes first and
             // the one in AddComponent is what stops.
             GameObject& o = e.scene().CreateObject("husk");
             e.scene().Destroy(o);
             o.AddComponent<Probe>(nullptr, "late");
         },
         "AddComponent on the destroyed object 'husk': test its Ref (`if (ref)`) before adding",
         "src/platform/scene/GameObject.cpp"},
    };
    for (const Misuse& m : cases) {
        SCOPED_TRACE(m.what);
        Engine e;
        // The line number is left open, so edits to the checked file don't break the test. The
        // message must follow a line break after the fixed phrase.
        EXPECT_DEATH(m.act(e), Literally(m.where) + ":[0-9]+: engine check failed: .*\n.*" + Literally(m.says));
    }
}

TEST(DebugChecks, InstantiateWithNoSceneStopsInEveryBuild) {
    // No Engine, so no scene: there is no object to hand back, with or without debug checks.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Template row("Row", [](GameObject&) {});
    EXPECT_DEATH(row.Instantiate(), Literally("Instantiate('Row') with no scene: create the Engine (it makes the scene) "
                                              "before instantiating"));
}

TEST(DebugChecks, TheConditionIsEvaluatedOnlyWhenChecksAreCompiledIn) {
    // Off, a check must cost nothing: not even its condition runs (it may walk a list).
    int evaluations = 0;
    // The increment shows whether the condition ran: compiled in, it runs once and 1 > 0 holds;
    // compiled out, the count stays 0.
    ENGINE_CHECK(++evaluations > 0, "never fails");
    EXPECT_EQ(evaluations, kDebugChecks ? 1 : 0);
}

TEST(DebugChecks, AddComponentOnADestroyedObjectIsInertWithoutChecks) {
    if (kDebugChecks) GTEST_SKIP() << "with BEAMUP_DEBUG_CHECKS this stops the program (see above)";
    Engine e;
    std::vector<std::string> calls;
    GameObject& o = e.scene().CreateObject("husk");
    Log::SetEcho(false);
    // Lines kept from earlier tests are dropped, so the Contains below can only match what this
    // test logged.
    Log::ClearLines();
    e.scene().Destroy(o);
    Ref<Probe> late(o.AddComponent<Probe>(&calls, "late"));
    Log::SetEcho(true);
    EXPECT_FALSE(late);
    EXPECT_TRUE(Log::Contains("AddComponent on the destroyed object 'husk'; the behaviour is inert"));
    // Frames after the object's release must not reach the behaviour (it went with the object).
    for (int i = 0; i < 3; ++i) e.Frame(0.02f);
    EXPECT_TRUE(calls.empty());
}

namespace {

// Must be set on the same source line as the macro that follows it: __LINE__ is then equal for
// both, and the test can build the expected text without a fixed number.
int g_failLine = 0;

// Halve(8) gives 4; Halve(7) logs and gives -1. Halve(-2) is -1 as well, so the value alone does
// not tell a failure.
int Halve(int v) {
    g_failLine = __LINE__; ENGINE_FAIL_IF_V(v % 2 != 0, -1, "Halve: " + std::to_string(v) + " is odd");
    return v / 2;
}

void Store(int v, int& into) {
    g_failLine = __LINE__; ENGINE_FAIL_IF(v < 0, "Store: refused " + std::to_string(v));
    into = v;
}

}  // namespace

TEST(FailMacros, LogTheMessageWithFileAndLineAndReturnTheGivenValue) {
    const std::string here = "tests/platform/core/DebugCheckTest.cpp:";
    Log::SetEcho(false);
    Log::ClearLines();
    EXPECT_EQ(Halve(8), 4);
    int stored = 0;
    Store(5, stored);
    EXPECT_EQ(stored, 5);
    EXPECT_TRUE(Log::Lines().empty()) << "a condition that holds logs nothing";

    EXPECT_EQ(Halve(7), -1);
    // Copied now because the Store call below overwrites g_failLine.
    const int halveLine = g_failLine;
    Store(-2, stored);
    const int storeLine = g_failLine;
    EXPECT_EQ(stored, 5) << "ENGINE_FAIL_IF returned before the store";
    Log::SetEcho(true);
    const std::vector<std::string> expected = {
        "Halve: 7 is odd (" + here + std::to_string(halveLine) + ")",
        "Store: refused -2 (" + here + std::to_string(storeLine) + ")",
    };
    // The whole list is compared, so the order counts and an extra line fails too.
    EXPECT_EQ(Log::Lines(), expected);
}
