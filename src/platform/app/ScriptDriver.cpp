/*
 * Turns a text script into a list of Commands and plays that list against a scene, some of it
 * before each frame. Load reads a file and passes its text to Parse, which has ParseCommand fill
 * one Command from a line; Step then hands the commands in order to Execute until one needs a
 * frame to pass, fails or ends the run. Where the run stands is kept in next_, busy_, phase_ and
 * the two countdowns, so a command that spans frames resumes at the next Step. Once error_ is set,
 * Step keeps answering Failed. Load or SetCommands therefore comes first, then SetHooks if the
 * script needs them, then one Step before each frame.
 */
#include "platform/app/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <type_traits>

#include "platform/app/CommandLine.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/core/Log.h"
#include "platform/core/ReadNumber.h"
#include "platform/scene/Scene.h"
#include "platform/store/Settings.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReferenceSpace.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// Seconds. Subtracting frame times in float can leave a tiny positive rest where zero is due; a
// rest this small counts as elapsed, so it does not cost an extra frame.
constexpr float kEpsilon = 1e-6f;

// The carriage return is stripped too, because Load opens the file in binary and getline splits at
// the newline alone. A line of nothing but blanks comes back empty.
std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The text after the first `skip` words of `line`.
std::string After(const std::string& line, int skip) {
    // After each turn `pos` stands on the blank behind the word just skipped. Blanks inside the
    // rest survive: "expect text title Two  words" with skip 3 gives "Two  words". A line that
    // ends with the last skipped word gives an empty string.
    size_t pos = 0;
    for (int i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return {};
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    return Trim(line.substr(pos));
}

/// The arguments of `expect pixels` (w[0] is "pixels"): NAME RADIUS varied|RRGGBB [TOLERANCE].
bool ParsePixels(const std::vector<std::string>& w, ScriptDriver::Command& c, std::string& why) {
    // A plain false leaves `why` empty, so the caller shows the usage text alone; a number that
    // fails can add its own reason. "varied" takes no tolerance, hence exactly four words there.
    if (w.size() != 4 && w.size() != 5) return false;
    ScriptDriver::PixelCheck& p = c.pixels;
    c.name = w[1];
    if (!ReadNumber(w[2], false, p.radius, why)) return false;
    p.varied = w[3] == "varied";
    if (p.varied) return w.size() == 4;
    // Checked before std::stoi, which throws on a pair without a hex digit and would take a sign
    // or stop quietly at a bad second digit.
    if (w[3].size() != 6 || w[3].find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    // Two digits a channel: "ff8000" becomes 255, 128, 0.
    for (int i = 0; i < 3; ++i) p.rgb[i] = static_cast<uint8_t>(std::stoi(w[3].substr(2 * i, 2), nullptr, 16));
    p.tolerance = ScriptDriver::kDefaultTolerance;
    // Two channel values differ by 255 at most, so a larger tolerance is refused as meaningless.
    return w.size() == 4 || (ReadNumber(w[4], false, p.tolerance, why) && p.tolerance <= 255);
}

/// Fills `c` from one comment-free, trimmed, non-empty line; false with what the verb takes in `why`.
bool ParseCommand(const std::string& line, ScriptDriver::Command& c, std::string& why) {
    using Verb = ScriptDriver::Verb;
    // The verb goes to `v` and the words after it to `w`: "hold 540 960 1.5" gives n = 3. Texts
    // that may hold blanks are cut from `line` instead, since splitting loses the spacing.
    std::istringstream words(line);
    std::string v;
    words >> v;
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    const size_t n = w.size();

    std::string numberWhy;   // set by the number that failed, if one did
    // Returns false so that a branch can set the message and leave in one statement. "wait 9999"
    // ends up as "wait takes SECONDS ('9999' is more than an hour)".
    auto usage = [&](const std::string& takes) {
        why = numberWhy.empty() ? takes : takes + " (" + numberWhy + ")";
        return false;
    };
    // The limit itself passes: 3600 is accepted. The bound keeps a script from waiting without
    // end.
    auto seconds = [&](const std::string& word, float& out) {
        if (!ReadNumber(word, false, out, numberWhy)) return false;
        if (out <= ScriptDriver::kMaxSeconds) return true;
        numberWhy = "'" + word + "' is more than an hour";
        return false;
    };
    auto frames = [&](const std::string& word, long long& out) {
        if (!ReadNumber(word, false, out, numberWhy)) return false;
        if (out <= CommandLine::kMaxFrames) return true;
        numberWhy = "'" + word + "' is more than " + std::to_string(CommandLine::kMaxFrames);
        return false;
    };
    // Reads w[i] and w[i + 1] without a bounds check, so callers test `n` first and rely on ||
    // stopping there. Y is not read when X fails, so the reason given is that of the first bad
    // number.
    auto point = [&](size_t i) {
        return ReadNumber(w[i], true, c.at.x, numberWhy) && ReadNumber(w[i + 1], true, c.at.y, numberWhy);
    };

    if (v == "wait") {
        c.verb = Verb::Wait;
        if (n != 1 || !seconds(w[0], c.seconds)) return usage("wait takes SECONDS");
    } else if (v == "frames") {
        c.verb = Verb::Frames;
        if (n != 1 || !frames(w[0], c.frames)) return usage("frames takes a whole N");
    } else if (v == "until") {
        c.verb = Verb::Until;
        const char* takes = "until takes NAME active|inactive [TIMEOUT]";
        if (n < 2 || n > 3 || (w[1] != "active" && w[1] != "inactive")) return usage(takes);
        c.name = w[0];
        c.active = w[1] == "active";
        // The default goes in first and a third word, if present, overwrites it.
        c.seconds = ScriptDriver::kDefaultUntilTimeout;
        if (n == 3 && !seconds(w[2], c.seconds)) return usage(takes);
    } else if (v == "tap") {
        c.verb = Verb::Tap;
        if (n != 1) return usage("tap takes NAME");
        c.name = w[0];
    } else if (v == "press" || v == "drag") {
        c.verb = v == "press" ? Verb::Press : Verb::Drag;
        if (n != 2 || !point(0)) return usage(v + " takes X Y");
    } else if (v == "release") {
        c.verb = Verb::Release;
        if (n != 0) return usage("release takes nothing");
    } else if (v == "hold") {
        c.verb = Verb::Hold;
        if (n != 3 || !point(0) || !seconds(w[2], c.seconds)) return usage("hold takes X Y SECONDS");
    } else if (v == "key") {
        c.verb = Verb::Key;
        // With no word or several, `key` keeps its default Unknown and takes the same error path
        // as a name that is not known; the message quotes all that was typed after the verb.
        if (n == 1) c.key = KeyFromName(w[0]);
        if (c.key == Key::Unknown) return usage("unknown key '" + After(line, 1) + "'");
    } else if (v == "type") {
        c.verb = Verb::Type;
        c.text = After(line, 1);
        if (c.text.empty()) return usage("type takes TEXT");
    } else if (v == "screenshot" || v == "dump") {
        c.verb = v == "screenshot" ? Verb::Screenshot : Verb::Dump;
        // A path cannot contain blanks: a second word makes n = 2 and the line is refused.
        if (n != 1) return usage(v + " takes PATH");
        c.name = w[0];
    } else if (v == "expect") {
        // A bare "expect" gives an empty `what`, which matches no branch and ends in the usage
        // text below.
        const std::string what = n ? w[0] : "";
        if ((what == "active" || what == "inactive") && n == 2) {
            c.verb = Verb::ExpectActive;
            c.name = w[1];
            c.active = what == "active";
        } else if ((what == "text" || what == "setting") && n >= 2) {
            c.verb = what == "text" ? Verb::ExpectText : Verb::ExpectSetting;
            c.name = w[1];
            c.text = After(line, 3);   // the expected text may hold spaces, or be empty
        } else if (what == "layout" && n == 1) {
            c.verb = Verb::ExpectLayout;
        } else if (what == "log" && n >= 2) {
            c.verb = Verb::ExpectLog;
            // Skips "expect log"; n >= 2 guarantees that some text is left to look for.
            c.text = After(line, 2);
        } else if (what == "pixels") {
            c.verb = Verb::ExpectPixels;
            if (!ParsePixels(w, c, numberWhy)) return usage("expect pixels takes NAME RADIUS varied|RRGGBB [TOLERANCE]");
        } else {
            return usage("expect takes active NAME | inactive NAME | text NAME TEXT | setting KEY VALUE | log TEXT | "
                         "pixels NAME RADIUS varied|RRGGBB [TOLERANCE] | layout");
        }
    } else if (v == "quit") {
        c.verb = Verb::Quit;
        if (n != 0) return usage("quit takes nothing");
    } else {
        return usage("unknown command '" + v + "'");
    }
    return true;
}

/// Characters of a UTF-8 line: every byte but continuation bytes (a stray byte counts as one).
size_t Characters(const std::string& line) {
    // Continuation bytes have the top bits 10, which the mask 0xC0 isolates. "é" is C3 A9: C3
    // counts, A9 does not, so it is one character.
    return static_cast<size_t>(std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A missing object and an inactive one read alike here, so "until NAME inactive" also passes for a
// name the scene does not have.
bool IsActive(const Scene& scene, const std::string& name) { return scene.Find(name) != nullptr; }

const char* StateName(bool active) { return active ? "active" : "inactive"; }

// The pointer leads into the component and is valid as long as that component and its text live.
// Null means no text component, which differs from an empty text; ui::Text wins if an object has
// both kinds.
const std::string* TextOf(const GameObject& o) {
    if (auto* t = o.GetComponent<ui::Text>()) return &t->text;
    if (auto* t = o.GetComponent<TextMesh>()) return &t->text;
    return nullptr;
}

// Climbs from the object to the root and puts each parent's name in front, as in
// "Canvas/Menu/Play".
std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

}  // namespace

// Blank and comment lines are counted as well, so the number in an error is the one a text editor
// shows. A script with no commands parses successfully, and Step then reports Done at once.
bool ScriptDriver::Parse(const std::string& text, std::vector<Command>& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        // Measured on the raw line, before the comment is cut off.
        if (Characters(raw) > kMaxLineChars) return bad("longer than " + std::to_string(kMaxLineChars) + " characters");
        std::string line = raw;
        // Cuts at the first '#' wherever it stands, inside a text too: "type a#b" types "a".
        if (const size_t hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        // A fresh Command for each line, so fields the verb does not set keep their defaults and
        // nothing carries over from the line before.
        Command c;
        c.line = lineNo;
        std::string why;
        if (!ParseCommand(line, c, why)) return bad(why);
        out.push_back(std::move(c));
    }
    return true;
}

bool ScriptDriver::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // The overload with an error code reports a failure in `ec` instead of throwing. It follows
    // symbolic links, so a link to a regular file is accepted.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    // A folder, a device or a pipe is no script: /dev/zero would otherwise be read until memory runs out.
    if (!std::filesystem::is_regular_file(status)) {
        error = "script '" + path + "' is not a regular file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    // One byte past the limit is read so that a file grown since the check is caught too.
    std::string text(kMaxScriptBytes + 1, '\0');
    // A file shorter than the buffer puts the stream in a failed state, which is expected here;
    // gcount tells what was read. A 200-byte script is cut back to 200 bytes, while a full buffer
    // means the limit was passed.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        error = "script '" + path + "' is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    return Parse(text, commands_, error);
}

// A non-empty error_ is what makes the failure permanent, as Step tests it first; moving next_ to
// the end also leaves no command to run.
ScriptDriver::Status ScriptDriver::Fail(const Command& c, const std::string& what) {
    error_ = "script line " + std::to_string(c.line) + ": " + what;
    next_ = commands_.size();
    return Status::Failed;
}

// Commands that need no frame run back to back within one call: for "expect active A" then "tap
// B", the check and the press both happen before the same frame. The loop ends because each
// command either asks for a frame, moves next_ on, or returns Done or Failed.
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
    // busy_ stays true across Steps until the command finishes, so `first` holds on its opening
    // call alone; that is when the countdowns are loaded.
    const bool first = !busy_;
    busy_ = true;
    // Clears the state for the next command and moves on. `withFrame` decides whether Step returns
    // now or starts the next command before the same frame.
    auto finish = [&](bool withFrame) {
        busy_ = false;
        phase_ = 0;
        ++next_;
        needFrame = withFrame;
        return Status::Running;
    };
    // Leaves next_ and busy_ alone, so the next Step comes back to this same command.
    auto keepGoing = [&] {
        needFrame = true;
        return Status::Running;
    };
    // Converted when it is used: the canvas follows the window, which may change while a script runs.
    const auto screenPoint = [&] { return ui::ReferenceSpace::ToScreen(c.at); };

    switch (c.verb) {
        case Verb::Wait:
            // Example: 0.05 s at 0.02 s a frame goes 0.03, 0.01, -0.01, so three frames pass. The
            // fourth Step finds the time used up and goes straight on to the next command.
            if (first) remaining_ = c.seconds;
            if (remaining_ <= kEpsilon) return finish(false);
            remaining_ -= dt;
            return keepGoing();
        case Verb::Frames:
            if (first) framesLeft_ = c.frames;
            if (framesLeft_ <= 0) return finish(false);
            --framesLeft_;
            return keepGoing();
        case Verb::Until:
            if (first) remaining_ = c.seconds;
            // Tested before the timeout, so a state reached during the last frame still passes,
            // and a timeout of 0 means one check.
            if (IsActive(scene, c.name) == c.active) return finish(false);
            if (remaining_ <= kEpsilon)
                return Fail(c, "timed out waiting for " + c.name + " to be " + StateName(c.active));
            remaining_ -= dt;
            return keepGoing();
        case Verb::Tap:
            // Down and up go into separate Steps so that the game sees the press for a whole
            // frame. The element is looked up at the press; the release needs no position, so the
            // element may vanish in between.
            if (phase_ == 0) {
                Vec2 at;
                if (!hooks_.locate || !hooks_.locate(c.name, at))
                    return Fail(c, "no active interface element named " + c.name);
                input.Press(at);
                phase_ = 1;
                return keepGoing();
            }
            input.Release();
            return finish(true);
        case Verb::Press:
            // Ends with a frame, as the other input verbs do, so the next command cannot add its
            // input to the same frame.
            input.Press(screenPoint());
            return finish(true);
        case Verb::Drag:
            input.Move(screenPoint());
            return finish(true);
        case Verb::Release:
            input.Release();
            return finish(true);
        case Verb::Hold:
            // The pressing Step does not count time. "hold X Y 0.05" at 0.02 s a frame presses,
            // counts down over three more Steps and releases on the fifth.
            if (phase_ == 0) {
                input.Press(screenPoint());
                remaining_ = c.seconds;
                phase_ = 1;
                return keepGoing();
            }
            if (remaining_ > kEpsilon) {
                remaining_ -= dt;
                return keepGoing();
            }
            input.Release();
            return finish(true);
        case Verb::Key:
            input.PressKey(c.key);
            return finish(true);
        case Verb::Type:
            input.Type(c.text);
            return finish(true);
        case Verb::Screenshot: {
            if (!hooks_.screenshot) return Fail(c, "screenshot needs the window (this run is headless)");
            std::string why;
            if (!hooks_.screenshot(c.name, why)) return Fail(c, "screenshot failed: " + why);
            // The hook takes the picture at the end of the coming frame, so that frame must pass
            // before a following command, such as quit, runs.
            return finish(true);
        }
        case Verb::Dump: {
            std::string why;
            if (!Dump(scene, c.name, why)) return Fail(c, why);
            return finish(false);
        }
        case Verb::ExpectActive:
            if (IsActive(scene, c.name) != c.active) return Fail(c, c.name + " is not " + StateName(c.active));
            return finish(false);
        case Verb::ExpectText: {
            const GameObject* o = scene.Find(c.name);
            // Null covers both no such object and an object without text. The comparison below is
            // exact and takes in the whole text.
            const std::string* text = o ? TextOf(*o) : nullptr;
            if (!text) return Fail(c, "no active text named " + c.name);
            if (*text != c.text) return Fail(c, c.name + " reads '" + *text + "', not '" + c.text + "'");
            return finish(false);
        }
        case Verb::ExpectSetting: {
            // A text reads as itself, an int as its decimal; an absent key reads as 0 or as empty.
            const std::string kNoText = "\x01";
            // Getting the marker back means no text is stored under the key, which an empty string
            // could not tell from a stored empty text; the value is then read as an int.
            std::string actual = Settings::GetString(c.name, kNoText);
            if (actual == kNoText) actual = std::to_string(Settings::GetInt(c.name));
            // Lets an absent key match an empty expectation, although its int reads as "0". HasKey
            // keeps a stored 0 from matching empty as well.
            const bool absentMatches = !Settings::HasKey(c.name) && (c.text.empty() || c.text == "0");
            if (!absentMatches && actual != c.text)
                return Fail(c, "setting " + c.name + " is '" + actual + "', not '" + c.text + "'");
            return finish(false);
        }
        case Verb::ExpectLog:
            if (!Log::Contains(c.text)) return Fail(c, "the log has no line with '" + c.text + "'");
            return finish(false);
        case Verb::ExpectPixels:
            // Takes two Steps: the first asks for the coming frame, the callback judges it while
            // it is drawn, and the second reads the verdict from pixelsRead_ and pixelsWhy_. Both
            // are reset first because an earlier check may have left its result there.
            if (phase_ == 0) {
                if (!hooks_.capture) return Fail(c, "expect pixels needs the window (this run is headless)");
                if (!scene.Find(c.name)) return Fail(c, "no active object named " + c.name);
                pixelsRead_ = false;
                pixelsWhy_.clear();
                // Projected as the frame is drawn, so the point and the pixels belong to one frame.
                hooks_.capture([this, &scene, &c](const Screenshot* picture) {
                    pixelsRead_ = true;
                    const GameObject* o = scene.Find(c.name);
                    Camera* camera = Camera::main();
                    if (!picture) {
                        pixelsWhy_ = "the frame could not be read";
                    } else if (!o) {
                        pixelsWhy_ = "no active object named " + c.name;
                    } else if (!camera) {
                        pixelsWhy_ = "no main camera";
                    } else {
                        const Vec3 at = camera->WorldToScreenPoint(o->transform().position());
                        // A point behind the eye has no meaningful place on the screen, so the
                        // depth is tested before any pixel is read. An empty string from
                        // CheckPixels means passed.
                        pixelsWhy_ = at.z > 0 ? CheckPixels(*picture, {at.x, at.y}, c.pixels) : c.name + " is behind the eye";
                    }
                });
                phase_ = 1;
                return keepGoing();
            }
            // The frame asked for should have been drawn by now; a callback that has not run is a
            // failure, not a reason to wait longer.
            if (!pixelsRead_) return Fail(c, "expect pixels: the frame was not drawn");
            if (!pixelsWhy_.empty()) return Fail(c, "pixels round " + c.name + ": " + pixelsWhy_);
            return finish(false);
        case Verb::ExpectLayout: {
            const std::vector<std::string> problems = ui::LayoutCheck::Problems(scene);
            if (problems.empty()) return finish(false);
            // The error line names the first problem and counts the rest: three problems give
            // "(and 2 more)". The log gets the full list.
            std::string what = "layout: " + problems.front();
            if (problems.size() > 1) what += " (and " + std::to_string(problems.size() - 1) + " more)";
            for (const std::string& p : problems) Log::Info("layout: " + p);
            return Fail(c, what);
        }
        case Verb::Quit:
            // Does by hand what finish would, because finish returns Running and this must return
            // Done.
            ++next_;
            busy_ = false;
            return Status::Done;
    }
    // Only a Command built by hand with a verb outside the enum reaches here.
    return Fail(c, "unknown command");
}

// One pass over the square gathers the lowest and highest value of each channel for "varied" and
// the number of near pixels for a colour; check.varied then picks which result counts.
std::string ScriptDriver::CheckPixels(const Screenshot& picture, Vec2 centre, const PixelCheck& check) {
    // Screen points count rows from the bottom, the picture from the top.
    const int cx = static_cast<int>(std::floor(centre.x));
    // In a picture 100 rows high, y = 0.5 falls in row 99, the bottom one, and y = 99.2 in row 0.
    const int cy = picture.height - 1 - static_cast<int>(std::floor(centre.y));
    // The centre itself must be on the picture; the square round it is merely clipped. That leaves
    // at least one pixel to count as long as the radius is not negative.
    if (picture.empty() || cx < 0 || cy < 0 || cx >= picture.width || cy >= picture.height) return "off screen";
    // With cx = 2, radius 5 and width 100 the columns run from 0 to 7.
    const int x0 = std::max(0, cx - check.radius), x1 = std::min(picture.width - 1, cx + check.radius);
    const int y0 = std::max(0, cy - check.radius), y1 = std::min(picture.height - 1, cy + check.radius);
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    long long matches = 0, total = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Three bytes a pixel, rows from the top without padding. The cast makes the
            // multiplication run in size_t rather than int.
            const uint8_t* px = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
            bool near = true;
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min<int>(low[i], px[i]);
                high[i] = std::max<int>(high[i], px[i]);
                // All three channels must be close: with 255 wanted and a tolerance of 40, 215
                // still counts and 214 does not.
                near = near && std::abs(px[i] - check.rgb[i]) <= check.tolerance;
            }
            matches += near ? 1 : 0;
            ++total;
        }
    }
    char colour[8];
    if (check.varied) {
        for (int i = 0; i < 3; ++i) {
            // One channel with enough spread is sufficient. The limit itself is still flat: 100 to
            // 124 spans 24 and fails, 100 to 125 passes.
            if (high[i] - low[i] > kVariedLevels) return {};
        }
        std::snprintf(colour, sizeof colour, "%02x%02x%02x", low[0], low[1], low[2]);
        return std::string("one flat colour (") + colour + ")";
    }
    // Multiplying avoids a rounded division. An unclipped square of radius 5 has 121 pixels and
    // needs two matches; radius 4 has 81 and needs one.
    if (matches * kColourShare >= total) return {};
    std::snprintf(colour, sizeof colour, "%02x%02x%02x", check.rgb[0], check.rgb[1], check.rgb[2]);
    return std::to_string(matches) + " of " + std::to_string(total) + " pixels near " + colour;
}

bool ScriptDriver::Dump(const Scene& scene, const std::string& path, std::string& error) {
    nlohmann::json objects = nlohmann::json::array();
    for (const GameObject* o : scene.AllObjects()) {
        nlohmann::json j{{"path", PathOf(*o)}, {"active", o->activeInHierarchy()}};
        // The key is left out when the object has no text component, so a reader can tell that
        // from an empty text.
        if (const std::string* text = TextOf(*o)) j["text"] = *text;
        if (const auto* rt = o->GetComponent<ui::RectTransform>()) {
            const Rect r = rt->GetReferenceRect();
            j["rect"] = {r.x, r.y, r.width, r.height};
        }
        objects.push_back(std::move(j));
    }
    // Cleared because a successful call does not reset errno, and a stale value would be reported
    // as the cause below.
    errno = 0;
    std::ofstream out(path, std::ios::trunc);
    if (out) {
        out << objects.dump(1) << "\n";
        out.flush();   // a full disk fails here, with errno saying so
    }
    // One test covers a file that did not open and a write or flush that failed. With errno still
    // 0 the message gives just the path.
    if (!out) {
        error = "cannot write dump '" + path + "'" + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace engine
