#pragma once
// ScriptDriver: plays a script of commands against the running game, one step before each frame.
//
//   wait SECONDS | frames N | until NAME active|inactive [TIMEOUT]
//   tap NAME | press X Y | drag X Y | release | hold X Y SECONDS | key NAME | type TEXT
//   screenshot PATH | dump PATH
//   expect active NAME | expect inactive NAME | expect text NAME TEXT | expect setting KEY VALUE
//   expect log TEXT | expect pixels NAME RADIUS varied|RRGGBB [TOLERANCE] | expect layout | quit
//
// One command a line, '#' starts a comment. Coordinates are reference-canvas units (1080 wide, the
// height following the window's shape — see ui::ReferenceSpace — y down). `expect layout` fails
// with the first problem ui::LayoutCheck finds (an element off the screen, or two covering each
// other) and how many more there are. NAME is a scene object's name: "active" means some object of that name is active in the
// hierarchy. Input commands take one frame each (tap two: down, then up). The first failing command
// ends the run with "script line N: …". Seconds are frame time as the program steps it (unscaled).
//
// Every line is parsed once, when the script is loaded, into a Command: its verb and its arguments
// already converted. A line that does not parse stops the script before anything runs, so a typo on
// line 40 does not surface after a minute of play, and what runs is exactly what was checked.
//
// `expect pixels` reads the next drawn frame round the object NAME: its world position through the
// main camera, as the frame is drawn, in a square of RADIUS pixels each way (clipped to the screen).
// "varied" passes when the square is not one flat colour (some channel spans more than
// kVariedLevels levels); RRGGBB (hex) passes when at least one pixel in kColourShare of the square
// is within TOLERANCE levels (default kDefaultTolerance) of that colour in every channel. It fails
// when there is no window, no active object NAME, or the object is behind the eye or off screen.
//
// Numbers are plain decimals (an optional minus, digits, a point, an exponent: "0.5", "-3", "1e2"),
// and the whole word must be one. N is a whole number; seconds are not negative. Hexadecimal, "inf",
// "nan" and a value the number's type cannot hold ("1e300" seconds, "1e-50") are refused rather
// than read as something else. A run must be able to end: `wait`, `hold` and `until` take at most
// kMaxSeconds (an hour), `frames` at most CommandLine::kMaxFrames (ten million).
//
// A script file is at most kMaxScriptBytes long and its lines at most kMaxLineChars: a script is a
// page of commands, and a path to something that is not (a folder, a device, a stray log) is
// refused with one line of error instead of being read into memory.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Input.h"
#include "platform/core/Math.h"
#include "platform/render/Screenshot.h"

namespace engine {

class Scene;

class ScriptDriver {
public:
    enum class Status { Running, Done, Failed };

    /// What a line does; `expect active` and `expect inactive` are one verb told apart by
    /// Command::active, as are `until … active` and `until … inactive`.
    enum class Verb {
        Wait, Frames, Until, Tap, Press, Drag, Release, Hold, Key, Type, Screenshot, Dump,
        ExpectActive, ExpectText, ExpectSetting, ExpectLog, ExpectPixels, ExpectLayout, Quit,
    };

    /// What `expect pixels` looks for in the square round its object.
    struct PixelCheck {
        int radius = 0;             ///< pixels each way from the object's screen point
        bool varied = true;         ///< true: "varied"; false: the colour below
        uint8_t rgb[3] = {0, 0, 0};
        int tolerance = 0;          ///< levels per channel a pixel may differ from `rgb`
    };
    static constexpr int kVariedLevels = 24;
    static constexpr int kDefaultTolerance = 40;
    static constexpr int kColourShare = 100;   ///< the colour must be found in one pixel of this many

    /// Empty when `picture` passes `check` round `centre` (pixels, origin bottom-left); else why not.
    static std::string CheckPixels(const Screenshot& picture, Vec2 centre, const PixelCheck& check);

    /// One parsed line. Only the fields its verb takes are set; the others keep their defaults.
    struct Command {
        int line = 0;               ///< where it stands in the script, from 1
        Verb verb = Verb::Quit;
        std::string name{};         ///< NAME (until, tap, expect active|text), KEY (expect setting), PATH (screenshot, dump)
        std::string text{};         ///< TEXT (type, expect text|log), VALUE (expect setting): as typed, spaces kept, may be empty
        Vec2 at{0, 0};              ///< X Y in reference-canvas units (press, drag, hold)
        float seconds = 0;          ///< wait, hold; until's timeout (kDefaultUntilTimeout when the line gives none)
        long long frames = 0;       ///< frames
        bool active = true;         ///< until, expect active: the state waited for or expected (false: inactive)
        engine::Key key = engine::Key::Unknown;   ///< key
        PixelCheck pixels{};        ///< expect pixels (NAME in `name`)
    };

    struct Hooks {
        /// Screen centre (pixels, bottom-left origin) of the active interface element `name`; false if none.
        std::function<bool(const std::string& name, Vec2& screen)> locate;
        /// Takes a screenshot at the end of the coming frame; empty when there is no window.
        std::function<bool(const std::string& path, std::string& error)> screenshot;
        /// Hands the coming frame, once drawn, to the callback (nullptr if it cannot be read);
        /// empty when there is no window.
        std::function<void(std::function<void(const Screenshot*)> done)> capture;
    };

    static constexpr float kDefaultUntilTimeout = 10;        ///< seconds `until` waits when the line gives no TIMEOUT
    static constexpr float kMaxSeconds = 3600;               ///< the longest wait, hold or until timeout
    static constexpr size_t kMaxScriptBytes = 1 << 20;       ///< the longest script file Load reads
    static constexpr size_t kMaxLineChars = 4096;            ///< the longest line Parse takes in characters (UTF-8), comment included

    /// Parses a whole script; on a malformed line returns false with "script line N: …" (and `out`
    /// holds the lines before it).
    static bool Parse(const std::string& text, std::vector<Command>& out, std::string& error);
    /// Reads and parses a script file. A path that is not a regular file or is longer than
    /// kMaxScriptBytes fails with an error that names the path (not a "script line").
    bool Load(const std::string& path, std::string& error);
    void SetCommands(std::vector<Command> commands) { commands_ = std::move(commands); }
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    /// Runs commands until one needs a frame to pass; call before each frame with that frame's
    /// duration. Feeds `input` for the frame.
    Status Step(Scene& scene, ScriptedInput& input, float frameSeconds);
    const std::string& error() const { return error_; }

    /// Writes every object (path, active flag, text where it has one, and for an interface element
    /// its rectangle: "rect": [x, y, w, h] in reference-canvas units, y down from the top-left) as JSON.
    static bool Dump(const Scene& scene, const std::string& path, std::string& error);

private:
    Status Fail(const Command& c, const std::string& what);
    Status Execute(const Command& c, Scene& scene, ScriptedInput& input, float frameSeconds, bool& needFrame);

    std::vector<Command> commands_;
    Hooks hooks_;
    size_t next_ = 0;
    // The command under way across frames:
    bool busy_ = false;
    float remaining_ = 0;      // seconds (wait, hold, until timeout)
    long long framesLeft_ = 0;
    int phase_ = 0;            // multi-frame input commands
    bool pixelsRead_ = false;  // expect pixels: the frame has been read…
    std::string pixelsWhy_;    // …and failed for this reason (empty: passed)
    std::string error_;
};

}  // namespace engine
