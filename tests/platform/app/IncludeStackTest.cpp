// The engine layer is a one-way stack: a folder of src/platform includes only folders below it,
// never one beside or above it and never game code, and each third-party library is named only by
// the folders that serve it. The game folders above it are a one-way stack of their own (common at
// the bottom, content at the top), and they reach the machine only through src/platform: no game
// folder names a third-party library the engine serves. This reads every #include under src/ (the
// .inc pieces too) and names each one that breaks the rule, so a loop is caught the day it is
// written rather than when it hurts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// Each folder's height in the stack; folders of equal height are siblings and include none of each other.
const std::map<std::string, int> kStack = {
    {"core", 0},    {"scene", 1},   {"anim", 2},    {"text", 3},   {"physics", 4}, {"audio", 4}, {"net", 4},
    {"video", 4},   {"store", 4},   {"render", 5},  {"ui", 6},     {"sdk", 7},     {"app", 8},
};

/// The game folders' heights (docs/engine.md draws them); each may include all of src/platform.
const std::map<std::string, int> kGameStack = {
    {"common", 0}, {"config", 1}, {"services", 2}, {"match", 3}, {"economy", 4}, {"interface", 5}, {"content", 6},
};

/// Includes of game code that still run up the game's stack, each waiting to become an event or an
/// interface of the lower folder. The list only shrinks: a new reach up fails, and so does an entry
/// that no longer reaches (take it off).
const std::set<std::string> kStillReachingUp = {
    "services/SocialService.cpp -> match/ScoreManager.h",          // the score an achievement unlocks at, the best score
};

/// Third-party headers (by the first part of their path) and the folders allowed to name them.
/// Headers not listed (the standard library, glm, nlohmann's JSON) are for everyone.
const std::map<std::string, std::set<std::string>> kServers = {
    {"SDL.h", {"app"}},          {"SDL2", {"app"}},           {"GLES3", {"render"}},   {"GLES2", {"render"}},
    {"EGL", {"render"}},         {"btBulletDynamicsCommon.h", {"physics"}}, {"BulletCollision", {"physics"}},
    {"BulletDynamics", {"physics"}}, {"LinearMath", {"physics"}}, {"AL", {"audio"}},      {"curl", {"net"}},
    {"libavformat", {"video"}},  {"libavcodec", {"video"}},   {"libavutil", {"video"}}, {"libswscale", {"video"}},
    {"sqlite3.h", {"store"}},    {"tweeny", {"anim"}},        {"stb", {"text", "render"}}, {"httplib.h", {}},
    // The browser's backends (the web/ folders of these layers) talk to the page.
    {"emscripten", {"app", "net", "video", "store", "text"}}, {"emscripten.h", {"app", "net", "video", "store", "text"}},
};

struct Include {
    std::string file;   // relative to src/platform, or to src/ for game code
    int line;
    std::string target;
    bool quoted;
};

/// The target of an `#include` line and whether it is quoted; false for any other line.
bool ParseInclude(const std::string& line, std::string& target, bool& quoted) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return false;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
    at = line.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (line[at] != '<' && line[at] != '"')) return false;
    const size_t end = line.find_first_of(">\"", at + 1);
    if (end == std::string::npos || end == at + 1) return false;
    quoted = line[at] == '"';
    target = line.substr(at + 1, end - at - 1);
    return true;
}

std::vector<Include> ReadIncludes(const fs::path& root) {
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inc")) continue;
        std::ifstream in(entry.path());
        std::string text, target;
        bool quoted = false;
        for (int n = 1; std::getline(in, text); ++n) {
            if (ParseInclude(text, target, quoted)) out.push_back({fs::relative(entry.path(), root).string(), n, target, quoted});
        }
    }
    return out;
}

/// What is wrong with one include, or empty when it keeps to the stack.
std::string Fault(const Include& inc) {
    const std::string folder = inc.file.substr(0, inc.file.find('/'));
    auto own = kStack.find(folder);
    if (own == kStack.end()) return "a folder the stack does not know: add '" + folder + "' to the stack and docs/engine.md";
    if (inc.quoted) {
        if (inc.target.rfind("platform/", 0) != 0) return "reaches game code (the engine knows no game)";
        const std::string rest = inc.target.substr(9);
        const std::string to = rest.substr(0, rest.find('/'));
        auto other = kStack.find(to);
        if (other == kStack.end()) return "names a folder the stack does not know";
        if (to == folder) return {};
        if (other->second > own->second) return "runs up the stack (" + folder + " is below " + to + ")";
        if (other->second == own->second) return "runs across the stack (" + folder + " and " + to + " are siblings)";
        return {};
    }
    const std::string head = inc.target.substr(0, inc.target.find('/'));
    auto server = kServers.find(head);
    if (server != kServers.end() && !server->second.count(folder)) return "names " + head + " outside the folder that serves it";
    return {};
}

/// What is wrong with one include of game code (`file` relative to src/), or empty when it keeps
/// to the game's stack.
std::string GameFault(const Include& inc) {
    const std::string folder = inc.file.substr(0, inc.file.find('/'));
    auto own = kGameStack.find(folder);
    if (own == kGameStack.end()) return "a folder the game's stack does not know: add '" + folder + "' to it and docs/engine.md";
    const std::string head = inc.target.substr(0, inc.target.find('/'));
    if (!inc.quoted) {
        if (kServers.count(head)) return "names " + head + " (game code reaches the machine only through src/platform)";
        return {};
    }
    if (head == "platform" || head == folder) return {};
    auto other = kGameStack.find(head);
    if (other == kGameStack.end()) return "names a folder the game's stack does not know";
    if (other->second > own->second) return "runs up the game's stack (" + folder + " is below " + head + ")";
    return {};
}

}  // namespace

TEST(IncludeStack, EveryEngineIncludeRunsDownTheStack) {
    const fs::path root = fs::path(BEAMUP_SOURCE_DIR) / "src" / "platform";
    const std::vector<Include> includes = ReadIncludes(root);
    ASSERT_GT(includes.size(), 100u) << "no sources read under " << root;
    for (const Include& inc : includes) {
        const std::string fault = Fault(inc);
        EXPECT_TRUE(fault.empty()) << "src/platform/" << inc.file << ":" << inc.line << " includes " << inc.target << ": "
                                   << fault;
    }
}

/// The engine's classes by the folder that defines them, and the forward declarations of each
/// folder (`class Collider;` names a type as surely as an include does).
struct Declarations {
    std::map<std::string, std::set<std::string>> definedIn;
    std::vector<Include> forward;   // target: the declared name
};

Declarations ReadDeclarations(const fs::path& root) {
    Declarations out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inc")) continue;
        const std::string file = fs::relative(entry.path(), root).string();
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            const size_t at = text.find_first_not_of(" \t");
            if (at == std::string::npos) continue;
            const size_t word = text.compare(at, 6, "class ") == 0 ? 6 : text.compare(at, 7, "struct ") == 0 ? 7 : 0;
            if (!word) continue;
            const size_t begin = at + word;
            const size_t end = text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_", begin);
            const std::string name = text.substr(begin, end - begin);
            if (name.empty()) continue;
            const std::string rest = end == std::string::npos ? std::string() : text.substr(end);
            if (rest == ";") {
                out.forward.push_back({file, n, name, true});
            } else if (rest.find(';') == std::string::npos && (rest.empty() || rest[0] == ' ')) {
                out.definedIn[name].insert(file.substr(0, file.find('/')));
            }
        }
    }
    return out;
}

TEST(IncludeStack, NoEngineFolderDeclaresATypeOfAFolderAboveOrBesideIt) {
    const Declarations d = ReadDeclarations(fs::path(BEAMUP_SOURCE_DIR) / "src" / "platform");
    ASSERT_GT(d.forward.size(), 20u);
    ASSERT_TRUE(d.definedIn.count("Collider")) << "no definitions read";
    for (const Include& f : d.forward) {
        const std::string folder = f.file.substr(0, f.file.find('/'));
        const auto defined = d.definedIn.find(f.target);
        if (defined == d.definedIn.end() || defined->second.count(folder) || !kStack.count(folder)) continue;
        for (const std::string& other : defined->second) {
            EXPECT_TRUE(kStack.count(other) && kStack.at(other) < kStack.at(folder))
                << "src/platform/" << f.file << ":" << f.line << " declares " << f.target << " of " << other
                << ", which is not below " << folder;
        }
    }
}

TEST(IncludeStack, EveryGameIncludeRunsDownTheGameStack) {
    const fs::path src = fs::path(BEAMUP_SOURCE_DIR) / "src";
    size_t read = 0;
    std::set<std::string> waiting = kStillReachingUp;
    for (const auto& [folder, height] : kGameStack) {
        for (Include inc : ReadIncludes(src / folder)) {
            inc.file = folder + "/" + inc.file;
            ++read;
            const std::string fault = GameFault(inc);
            if (!fault.empty() && waiting.erase(inc.file + " -> " + inc.target)) continue;
            EXPECT_TRUE(fault.empty()) << "src/" << inc.file << ":" << inc.line << " includes " << inc.target << ": " << fault;
        }
    }
    ASSERT_GT(read, 500u) << "no game sources read under " << src;
    for (const std::string& gone : waiting) ADD_FAILURE() << gone << " no longer runs up the stack: take it off kStillReachingUp";
    for (const auto& entry : fs::directory_iterator(src)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name != "platform") {
            EXPECT_TRUE(kGameStack.count(name)) << "src/" << name << " is in no stack: add it to the game's stack and docs/engine.md";
        }
    }
}

TEST(IncludeStack, TheCheckCatchesEachKindOfBreak) {
    struct Case {
        Include inc;
        const char* says;   // empty: allowed
    };
    const Case cases[] = {
        {{"render/Camera.h", 1, "platform/core/Math.h", true}, ""},
        {{"ui/Text.h", 1, "platform/render/UiDrawData.h", true}, ""},
        {{"render/UiRenderer.cpp", 1, "platform/ui/Canvas.h", true}, "runs up"},
        {{"physics/Collider.cpp", 1, "platform/audio/AudioSource.h", true}, "across"},
        {{"sdk/AppEvents.cpp", 1, "content/GameContent.h", true}, "game code"},
        {{"sdk/NetworkProbe.cpp", 1, "curl/curl.h", false}, "outside the folder"},
        {{"net/WebRequest.cpp", 1, "curl/curl.h", false}, ""},
        {{"net/web/WebRequest.cpp", 1, "emscripten.h", false}, ""},
        {{"ui/Canvas.cpp", 1, "emscripten.h", false}, "outside the folder"},
        {{"scene/Scene.cpp", 1, "vector", false}, ""},
        {{"widgets/Knob.h", 1, "platform/core/Log.h", true}, "does not know"},
    };
    const Case gameCases[] = {
        {{"match/ScoreManager.cpp", 1, "services/SocialService.h", true}, ""},
        {{"match/GameManager.cpp", 1, "platform/store/Settings.h", true}, ""},
        {{"match/GameManager.cpp", 1, "match/GlobalData.h", true}, ""},
        {{"content/GameScene.cpp", 1, "interface/UI.h", true}, ""},
        {{"common/util/Colors.cpp", 1, "match/PV.h", true}, "runs up"},
        {{"match/ScoreManager.cpp", 1, "interface/UIGameOver.h", true}, "runs up"},
        {{"services/SocialService.cpp", 1, "match/ScoreManager.h", true}, "runs up"},
        {{"match/PlayField.cpp", 1, "btBulletDynamicsCommon.h", false}, "only through src/platform"},
        {{"services/Sound.cpp", 1, "AL/al.h", false}, "only through src/platform"},
        {{"economy/StoreManager.cpp", 1, "map", false}, ""},
        {{"widgets/Knob.h", 1, "platform/core/Log.h", true}, "does not know"},
        {{"match/Knob.h", 1, "widgets/Knob.h", true}, "does not know"},
    };
    const auto expect = [](const auto& table, std::string (*check)(const Include&)) {
        for (const Case& c : table) {
            const std::string fault = check(c.inc);
            if (*c.says == '\0') {
                EXPECT_TRUE(fault.empty()) << c.inc.file << " -> " << c.inc.target << ": " << fault;
            } else {
                EXPECT_NE(fault.find(c.says), std::string::npos) << c.inc.file << " -> " << c.inc.target << ": '" << fault << "'";
            }
        }
    };
    expect(cases, Fault);
    expect(gameCases, GameFault);
}

TEST(IncludeStack, IncludeLinesAreReadAsThePreprocessorReadsThem) {
    struct Case {
        const char* line;
        const char* target;   // nullptr: not an include
        bool quoted;
    };
    const Case cases[] = {
        {"#include \"platform/core/Math.h\"", "platform/core/Math.h", true},
        {"  #  include\t<vector>  // why", "vector", false},
        {"#include<curl/curl.h>", "curl/curl.h", false},
        {"// #include \"platform/ui/Canvas.h\"", nullptr, false},
        {"#define include \"x.h\"", nullptr, false},
        {"#include \"\"", nullptr, false},
    };
    for (const Case& c : cases) {
        std::string target;
        bool quoted = !c.quoted;
        EXPECT_EQ(ParseInclude(c.line, target, quoted), c.target != nullptr) << c.line;
        if (c.target) {
            EXPECT_EQ(target, c.target) << c.line;
            EXPECT_EQ(quoted, c.quoted) << c.line;
        }
    }
}
