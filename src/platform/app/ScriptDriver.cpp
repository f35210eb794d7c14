#include "platform/app/ScriptDriver.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/render/TextMesh.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/store/Settings.h"
#include "platform/ui/ReferenceSpace.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

constexpr float kEpsilon = 1e-6f;
constexpr float kDefaultUntilTimeout = 10;

bool ToNumber(const std::string& s, float& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (errno || *end || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The text after the first `skip` words of `line`.
std::string After(const std::string& line, int skip) {
    size_t pos = 0;
    for (int i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return {};
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    return Trim(line.substr(pos));
}

bool IsActive(const Scene& scene, const std::string& name) { return scene.Find(name) != nullptr; }

const std::string* TextOf(const GameObject& o) {
    if (auto* t = o.GetComponent<ui::Text>()) return &t->text;
    if (auto* t = o.GetComponent<TextMesh>()) return &t->text;
    return nullptr;
}

std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

}  // namespace

bool ScriptDriver::Parse(const std::string& text, std::vector<Command>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        Command c;
        c.line = lineNo;
        std::istringstream words(line);
        words >> c.verb;
        for (std::string w; words >> w;) c.words.push_back(w);
        c.rest = After(line, 1);
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        const size_t n = c.words.size();
        float f;
        const std::string& v = c.verb;
        if (v == "wait") {
            if (n != 1 || !ToNumber(c.words[0], f) || f < 0) return bad("wait takes SECONDS");
        } else if (v == "frames") {
            if (n != 1 || !ToNumber(c.words[0], f) || f < 0 || f != std::floor(f)) return bad("frames takes a whole N");
        } else if (v == "until") {
            if (n < 2 || n > 3 || (c.words[1] != "active" && c.words[1] != "inactive") ||
                (n == 3 && (!ToNumber(c.words[2], f) || f < 0)))
                return bad("until takes NAME active|inactive [TIMEOUT]");
        } else if (v == "tap") {
            if (n != 1) return bad("tap takes NAME");
        } else if (v == "press" || v == "drag") {
            float y;
            if (n != 2 || !ToNumber(c.words[0], f) || !ToNumber(c.words[1], y)) return bad(v + " takes X Y");
        } else if (v == "release") {
            if (n != 0) return bad("release takes nothing");
        } else if (v == "hold") {
            float y, s;
            if (n != 3 || !ToNumber(c.words[0], f) || !ToNumber(c.words[1], y) || !ToNumber(c.words[2], s) || s < 0)
                return bad("hold takes X Y SECONDS");
        } else if (v == "key") {
            if (n != 1 || KeyFromName(c.words[0]) == Key::Unknown) return bad("unknown key '" + c.rest + "'");
        } else if (v == "type") {
            if (c.rest.empty()) return bad("type takes TEXT");
        } else if (v == "screenshot" || v == "dump") {
            if (n != 1) return bad(v + " takes PATH");
        } else if (v == "expect") {
            const std::string what = n ? c.words[0] : "";
            if ((what == "active" || what == "inactive") && n == 2) {
            } else if ((what == "text" || what == "setting") && n >= 2) {
                c.rest = After(line, 3);   // the expected text may hold spaces, or be empty
            } else if (what == "log" && n >= 2) {
                c.rest = After(line, 2);
            } else {
                return bad("expect takes active NAME | inactive NAME | text NAME TEXT | setting KEY VALUE | log TEXT");
            }
        } else if (v == "quit") {
            if (n != 0) return bad("quit takes nothing");
        } else {
            return bad("unknown command '" + v + "'");
        }
        out.push_back(std::move(c));
    }
    return true;
}

bool ScriptDriver::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    return Parse(buf.str(), commands_, error);
}

ScriptDriver::Status ScriptDriver::Fail(const Command& c, const std::string& what) {
    error_ = "script line " + std::to_string(c.line) + ": " + what;
    next_ = commands_.size();
    return Status::Failed;
}

ScriptDriver::Status ScriptDriver::Step(Scene& scene, ScriptedInput& input, float frameSeconds) {
    if (!error_.empty()) return Status::Failed;
    while (next_ < commands_.size()) {
        bool needFrame = false;
        const Status s = Execute(commands_[next_], scene, input, frameSeconds, needFrame);
        if (s != Status::Running) return s;
        if (needFrame) return Status::Running;
    }
    return Status::Done;
}

ScriptDriver::Status ScriptDriver::Execute(const Command& c, Scene& scene, ScriptedInput& input, float dt,
                                           bool& needFrame) {
    const bool first = !busy_;
    busy_ = true;
    auto finish = [&](bool withFrame) {
        busy_ = false;
        phase_ = 0;
        ++next_;
        needFrame = withFrame;
        return Status::Running;
    };
    auto keepGoing = [&] {
        needFrame = true;
        return Status::Running;
    };
    auto point = [&](size_t i) {
        float x = 0, y = 0;   // parsed and checked when the script was loaded
        ToNumber(c.words[i], x);
        ToNumber(c.words[i + 1], y);
        return ui::ReferenceSpace::ToScreen({x, y});
    };
    const std::string& v = c.verb;

    if (v == "wait") {
        if (first) ToNumber(c.words[0], remaining_);
        if (remaining_ <= kEpsilon) return finish(false);
        remaining_ -= dt;
        return keepGoing();
    }
    if (v == "frames") {
        if (first) framesLeft_ = std::atoll(c.words[0].c_str());
        if (framesLeft_ <= 0) return finish(false);
        --framesLeft_;
        return keepGoing();
    }
    if (v == "until") {
        if (first) {
            remaining_ = kDefaultUntilTimeout;
            if (c.words.size() == 3) ToNumber(c.words[2], remaining_);
        }
        const bool wantActive = c.words[1] == "active";
        if (IsActive(scene, c.words[0]) == wantActive) return finish(false);
        if (remaining_ <= kEpsilon) return Fail(c, "timed out waiting for " + c.words[0] + " to be " + c.words[1]);
        remaining_ -= dt;
        return keepGoing();
    }
    if (v == "tap") {
        if (phase_ == 0) {
            Vec2 at;
            if (!hooks_.locate || !hooks_.locate(c.words[0], at))
                return Fail(c, "no active interface element named " + c.words[0]);
            input.Press(at);
            phase_ = 1;
            return keepGoing();
        }
        input.Release();
        return finish(true);
    }
    if (v == "press") {
        input.Press(point(0));
        return finish(true);
    }
    if (v == "drag") {
        input.Move(point(0));
        return finish(true);
    }
    if (v == "release") {
        input.Release();
        return finish(true);
    }
    if (v == "hold") {
        if (phase_ == 0) {
            input.Press(point(0));
            ToNumber(c.words[2], remaining_);
            phase_ = 1;
            return keepGoing();
        }
        if (remaining_ > kEpsilon) {
            remaining_ -= dt;
            return keepGoing();
        }
        input.Release();
        return finish(true);
    }
    if (v == "key") {
        input.PressKey(KeyFromName(c.words[0]));
        return finish(true);
    }
    if (v == "type") {
        input.Type(c.rest);
        return finish(true);
    }
    if (v == "screenshot") {
        if (!hooks_.screenshot) return Fail(c, "screenshot needs the window (this run is headless)");
        std::string why;
        if (!hooks_.screenshot(c.words[0], why)) return Fail(c, "screenshot failed: " + why);
        return finish(true);
    }
    if (v == "dump") {
        std::string why;
        if (!Dump(scene, c.words[0], why)) return Fail(c, why);
        return finish(false);
    }
    if (v == "expect") {
        const std::string& what = c.words[0];
        if (what == "active" || what == "inactive") {
            if (IsActive(scene, c.words[1]) != (what == "active")) return Fail(c, c.words[1] + " is not " + what);
        } else if (what == "text") {
            const GameObject* o = scene.Find(c.words[1]);
            const std::string* text = o ? TextOf(*o) : nullptr;
            if (!text) return Fail(c, "no active text named " + c.words[1]);
            if (*text != c.rest) return Fail(c, c.words[1] + " reads '" + *text + "', not '" + c.rest + "'");
        } else if (what == "setting") {
            const std::string& key = c.words[1];
            // A text reads as itself, an int as its decimal; an absent key reads as 0 or as empty.
            const std::string kNoText = "\x01";
            std::string actual = Settings::GetString(key, kNoText);
            if (actual == kNoText) actual = std::to_string(Settings::GetInt(key));
            const bool absentMatches = !Settings::HasKey(key) && (c.rest.empty() || c.rest == "0");
            if (!absentMatches && actual != c.rest) return Fail(c, "setting " + key + " is '" + actual + "', not '" + c.rest + "'");
        } else if (what == "log") {
            if (!Log::Contains(c.rest)) return Fail(c, "the log has no line with '" + c.rest + "'");
        }
        return finish(false);
    }
    if (v == "quit") {
        ++next_;
        busy_ = false;
        return Status::Done;
    }
    return Fail(c, "unknown command '" + v + "'");
}

bool ScriptDriver::Dump(const Scene& scene, const std::string& path, std::string& error) {
    nlohmann::json objects = nlohmann::json::array();
    for (const GameObject* o : scene.AllObjects()) {
        nlohmann::json j{{"path", PathOf(*o)}, {"active", o->activeInHierarchy()}};
        if (const std::string* text = TextOf(*o)) j["text"] = *text;
        objects.push_back(std::move(j));
    }
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        error = "cannot write dump '" + path + "'";
        return false;
    }
    out << objects.dump(1) << "\n";
    return static_cast<bool>(out);
}

}  // namespace engine
