#pragma once
// ScriptDriver: plays a script of commands against the running game, one step before each frame.
//
//   wait SECONDS | frames N | until NAME active|inactive [TIMEOUT]
//   tap NAME | press X Y | drag X Y | release | hold X Y SECONDS | key NAME | type TEXT
//   screenshot PATH | dump PATH
//   expect active NAME | expect inactive NAME | expect text NAME TEXT | expect setting KEY VALUE
//   expect log TEXT | quit
//
// One command a line, '#' starts a comment. Coordinates are reference-canvas units (1080×1920, y
// down). NAME is a scene object's name: "active" means some object of that name is active in the
// hierarchy. Input commands take one frame each (tap two: down, then up). The first failing command
// ends the run with "script line N: …". Seconds are frame time as the program steps it (unscaled).

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Input.h"
#include "platform/core/Math.h"

namespace engine {

class Scene;

class ScriptDriver {
public:
    enum class Status { Running, Done, Failed };

    struct Command {
        int line = 0;
        std::string verb;                 ///< "wait", "tap", "expect", …
        std::vector<std::string> words;   ///< the words after the verb
        std::string rest;                 ///< the text after the verb (or after "expect text NAME" …), as typed
    };

    struct Hooks {
        /// Screen centre (pixels, bottom-left origin) of the active interface element `name`; false if none.
        std::function<bool(const std::string& name, Vec2& screen)> locate;
        /// Takes a screenshot at the end of the coming frame; empty when there is no window.
        std::function<bool(const std::string& path, std::string& error)> screenshot;
    };

    /// Parses a whole script; on a malformed line returns false with "script line N: …".
    static bool Parse(const std::string& text, std::vector<Command>& out, std::string& error);
    /// Reads and parses a script file.
    bool Load(const std::string& path, std::string& error);
    void SetCommands(std::vector<Command> commands) { commands_ = std::move(commands); }
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    /// Runs commands until one needs a frame to pass; call before each frame with that frame's
    /// duration. Feeds `input` for the frame.
    Status Step(Scene& scene, ScriptedInput& input, float frameSeconds);
    const std::string& error() const { return error_; }

    /// Writes every object (path, active flag, text where it has one) as JSON.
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
    std::string error_;
};

}  // namespace engine
