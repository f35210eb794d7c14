/*
 * Turns the argument list into a CommandLine, or into one line saying what was wrong, and builds
 * the --help text. Parse looks each argument up in a table of flags, then in a table of options
 * with a value, whose entries convert, check and store the text. The program's options join the
 * second table before the arguments are read, so both kinds go through the same loop. The first
 * bad argument ends the parse, leaving the result partly filled, so it is to be used only after
 * true.
 */
#include "platform/app/CommandLine.h"

#include <cmath>
#include <functional>
#include <map>

#include "platform/core/ReadNumber.h"
#include "platform/core/Time.h"

namespace engine {

// Ties the --fixed-dt limit to the game clock's own cap: changing one constant without the other
// stops the build.
static_assert(CommandLine::kMaxFrameSeconds == Time::maximumDeltaTime, "a longer frame would count as the clock's longest step");

namespace {

// Numbers go through the engine's one strict reader (core/ReadNumber.h), checked as the type
// they become.

bool ParseWhole(const std::string& text, long long lo, long long hi, long long& out) {
    std::string why;
    long long v = 0;
    // `out` is written only once the number is read and in range, so a refused value leaves the
    // caller's variable as it was.
    if (!ReadNumber(text, true, v, why) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseUnsigned(const std::string& text, uint64_t& out) {
    std::string why;
    return ReadNumber(text, false, out, why);
}

bool ParseSeconds(const std::string& text, float& out) {
    // Read and bounded as the float a frame lasts: 1e-300 is above 0 as a double but 0 as a float.
    std::string why;
    float f = 0;
    // Both limits are themselves accepted: 0.001 passes, and 0.3333 passes because it lies just
    // under a third.
    if (!ReadNumber(text, false, f, why) || f < CommandLine::kMinFrameSeconds || f > CommandLine::kMaxFrameSeconds)
        return false;
    out = f;
    return true;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    // Splits at the first lower-case x: "540x960" gives "540" and "960". The upper limit of 16384
    // keeps the casts to int below lossless, and neither size changes unless both halves are good.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long a, b;
    if (!ParseWhole(text.substr(0, x), 1, 16384, a) || !ParseWhole(text.substr(x + 1), 1, 16384, b)) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

bool OneOf(const std::string& v, const std::vector<std::string>& options) {
    for (const std::string& o : options) {
        if (v == o) return true;
    }
    return false;
}

/// "fill or nofill", "grant, deny-once or deny-forever".
std::string Listed(const std::vector<std::string>& values) {
    // The separator goes before each value but the first. With three values, i = 1 gets ", " and i
    // = 2, the last, gets " or ".
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += i + 1 == values.size() ? " or " : ", ";
        out += values[i];
    }
    return out;
}

/// "--ads fill|nofill" or "--promo-base URL".
std::string WithValues(const CommandLineOption& o) {
    std::string values;
    for (const std::string& v : o.values) values += (values.empty() ? "" : "|") + v;
    return o.name + " " + (o.values.empty() ? o.valueName : values);
}

}  // namespace

const std::string& CommandLine::option(const std::string& name) const {
    // The result is a reference, so an undeclared name needs an empty string that outlives the
    // call; the static one serves every such lookup.
    static const std::string none;
    auto it = options.find(name);
    return it == options.end() ? none : it->second;
}

bool CommandLine::Parse(const std::vector<std::string>& args, const std::vector<CommandLineOption>& extra, CommandLine& out,
                        std::string& error) {
    // Resets whatever an earlier parse left, and must come before the program's defaults are
    // stored in `out.options` below.
    out = CommandLine{};
    std::string reason;   // why a program option's value was refused, where it says
    // Options that take a value: name → how to take it (false: the value is bad).
    std::map<std::string, std::function<bool(const std::string&)>> valued = {
        {"--data-dir", [&](const std::string& v) { out.dataDir = v; return !v.empty(); }},
        {"--seed", [&](const std::string& v) { uint64_t s; if (!ParseUnsigned(v, s)) return false; out.seed = s; return true; }},
        {"--report", [&](const std::string& v) { out.reportPath = v; return !v.empty(); }},
        {"--script", [&](const std::string& v) { out.scriptPath = v; return !v.empty(); }},
        {"--fixed-dt", [&](const std::string& v) { float s; if (!ParseSeconds(v, s)) return false; out.fixedDt = s; return true; }},
        {"--frames", [&](const std::string& v) { long long n; if (!ParseWhole(v, 0, CommandLine::kMaxFrames, n)) return false; out.frames = n; return true; }},
        {"--window", [&](const std::string& v) { return ParseSize(v, out.windowWidth, out.windowHeight); }},
    };
    // Each flag points at the field it sets, so -h and --help share one.
    const std::map<std::string, bool*> flags = {
        {"--headless", &out.headless}, {"--autoplay", &out.autoplay}, {"--unthrottled", &out.unthrottled},
        {"--stats", &out.stats},
        {"--help", &out.help}, {"-h", &out.help}, {"--version", &out.version},
    };
    // What a refusal says was expected. Every option in `valued` needs an entry here, since
    // `expected.at` throws for a missing name. The ranges are written out by hand and must follow
    // the constants in CommandLine.h.
    std::map<std::string, std::string> expected = {
        {"--seed", "a whole number >= 0"}, {"--fixed-dt", "seconds from 0.001 to 0.3333 (a third)"},
        {"--frames", "a whole number from 0 to 10000000"}, {"--window", "WIDTHxHEIGHT, for example 540x960"},
        {"--data-dir", "a folder"}, {"--report", "a file"}, {"--script", "a file"},
    };
    for (const CommandLineOption& o : extra) {
        // The default is stored as it stands, without passing the option's own check.
        out.options[o.name] = o.defaultValue;
        expected[o.name] = !o.expected.empty() ? o.expected : o.values.empty() ? "a value" : Listed(o.values);
        // The lambda holds references to `o`, `out` and `reason`, which is sound because the table
        // dies with this call.
        valued[o.name] = [&out, &o, &reason](const std::string& v) {
            out.options[o.name] = v;
            // A list of values decides alone; without one `refuse` comes before `check`, and with
            // neither any non-empty text passes.
            if (!o.values.empty()) return OneOf(v, o.values);
            if (o.refuse) {
                reason = o.refuse(v);
                return reason.empty();
            }
            return o.check ? o.check(v) : !v.empty();
        };
    }

    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Only the first = splits, so "--name=a=b" gives the value "a=b". Arguments without two
        // leading dashes stay whole.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        if (auto f = flags.find(name); f != flags.end()) {
            if (inlineValue) {
                error = "option " + name + " takes no value";
                return false;
            }
            *f->second = true;
            continue;
        }
        auto v = valued.find(name);
        if (v == valued.end()) {
            error = "unknown option '" + args[i] + "' (see --help)";
            return false;
        }
        // "--name=" counts as a given, empty value and does not reach for the next argument.
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value: " + expected.at(name);
                return false;
            }
            // The next argument is taken as the value even if it starts with dashes; moving `i` on
            // keeps the loop from reading it again as an option. When an option is repeated, the
            // last value stands.
            value = args[++i];
        }
        reason.clear();
        if (!v->second(value)) {
            error = !reason.empty() ? "bad " + name + ": " + reason
                                    : "bad value '" + value + "' for " + name + ": expected " + expected.at(name);
            return false;
        }
    }
    return true;
}

std::string CommandLine::Usage(const std::string& program, const std::vector<CommandLineOption>& extra) {
    // The synopsis: the engine's options, then the program's, wrapped before 100 columns.
    std::string synopsis = "usage: " + program +
                           " [--headless] [--data-dir DIR] [--seed N] [--autoplay] [--report FILE]\n"
                           "       [--script FILE] [--fixed-dt SECONDS] [--frames N] [--unthrottled] [--window WxH]\n";
    std::string line = "       [--stats]";
    for (const CommandLineOption& o : extra) {
        const std::string item = " [" + WithValues(o) + "]";
        // Each item brings its own leading space, so a fresh line of six spaces lines up with the
        // seven of the lines above.
        if (line.size() + item.size() > 96) {
            synopsis += line + "\n";
            line = "      ";
        }
        line += item;
    }
    line += " [--help] [--version]";
    synopsis += line + "\n";
    std::string programLines;
    for (const CommandLineOption& o : extra) {
        std::string head = "  " + WithValues(o);
        // Pads to column 23, where the engine's help texts below start: "  --ads fill|nofill" has
        // 19 characters and gets 4 spaces. A longer head gets three spaces instead.
        head += head.size() < 23 ? std::string(23 - head.size(), ' ') : std::string("   ");
        programLines += head + o.help + "\n";
    }
    return synopsis +
           "\n"
           "  --headless           run without a window, sound or drawing\n"
           "  --data-dir DIR       keep every stored file (settings, log, events, cache) in DIR\n"
           "  --seed N             seed of the game's random numbers (default: from the clock)\n"
           "  --autoplay           the autopilot plays: match after match in a window, one with --headless\n"
           "  --report FILE        write a JSON report of the run when it ends\n"
           "  --script FILE        drive the game with a script of commands\n"
           "  --fixed-dt SECONDS   every frame lasts exactly this long, 0.001 to 0.3333 (deterministic runs)\n"
           "  --frames N           stop after N frames (at most 10000000)\n"
           "  --unthrottled        no frame cap (as fast as the machine goes)\n"
           "  --stats              print frame-time percentiles and peak memory at exit (and report them)\n"
           "  --window WxH         window size in points (default 540x960)\n" +
           programLines +
           "  --help, --version    print this text or the version and exit\n";
}

}  // namespace engine
