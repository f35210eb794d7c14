#include "platform/app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unistd.h>

#include "platform/core/Paths.h"
#include "platform/app/AppHost.h"
#include "platform/app/FrameStats.h"
#include "platform/app/ScriptDriver.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/UiDrawList.h"
#include "platform/sdk/DesktopAndroidBridge.h"
#include "platform/sdk/SystemBrowser.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/store/Settings.h"
#include "platform/ui/UiLocate.h"

namespace engine {

namespace {

constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

std::string UserDataFolder(const AppInfo& info) {
    char* pref = SDL_GetPrefPath(info.organisation.c_str(), info.folder.c_str());
    if (!pref) return {};
    std::string path = pref;
    SDL_free(pref);
    return path;
}

bool WriteReport(const std::string& path, uint64_t seed, long long frames, double wallSeconds,
                 const AppInfo& info, const FrameStats* stats, const GlesRenderer* renderer) {
    nlohmann::json j;
    j["seed"] = seed;
    j["frames"] = frames;
    j["game_seconds"] = Time::time();
    j["wall_seconds"] = wallSeconds;
    if (info.report) info.report(j);
    if (stats) stats->WriteTo(j["stats"]);
    if (stats && renderer) j["stats"]["render_scale"] = renderer->renderScale();
    std::ofstream out(path, std::ios::trunc);
    if (!out) return false;
    out << j.dump(2) << "\n";
    return static_cast<bool>(out);
}

/// The files the game keeps in its data folder: the store with its journals and the logs with their
/// older generations. A report written over one would lose the store or the log.
constexpr const char* kKeptFiles[] = {"settings.db",     "settings.db-journal", "settings.db-wal",
                                      "settings.db-shm", "settings.db.pending", "beamup.log",
                                      "beamup.log.1",    "events.log",          "events.log.1"};

/// Whether the report can be written to `path` once the run ends, checked before anything is
/// written so that a bad path costs no match and leaves no file: a writable regular file, or a new
/// one in a writable folder (or in the data folder `folder`, made by the run), and none of the data
/// folder's own files under any name.
bool CheckReportPath(const std::string& path, const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) || path.back() == '/') {
        if (!fs::is_regular_file(status)) {
            error = "report '" + path + "' is not a regular file";
            return false;
        }
        if (::access(path.c_str(), W_OK) != 0) {
            error = "report '" + path + "' is not writable";
            return false;
        }
    } else {
        const fs::path parent = fs::path(path).has_parent_path() ? fs::path(path).parent_path() : fs::path(".");
        const bool dataFolder = fs::weakly_canonical(parent, ec) == fs::weakly_canonical(folder, ec);
        if (!dataFolder && !fs::is_directory(parent, ec)) {
            error = "cannot write the report '" + path + "': there is no folder '" + parent.string() + "'";
            return false;
        }
        if (!dataFolder && ::access(parent.c_str(), W_OK | X_OK) != 0) {
            error = "cannot write the report '" + path + "': folder '" + parent.string() + "' is not writable";
            return false;
        }
    }
    const fs::path report = fs::weakly_canonical(path, ec);
    for (const char* name : kKeptFiles) {
        const fs::path kept = fs::path(folder) / name;
        std::error_code keptError;
        if ((!report.empty() && fs::weakly_canonical(kept, keptError) == report) || fs::equivalent(path, kept, keptError)) {
            error = "report '" + path + "' would overwrite the data folder's " + name + ": name another file";
            return false;
        }
    }
    return true;
}

/// One line on stderr, made printable as the log makes its lines: an option or a script line may
/// hold escapes, bells and line breaks.
void Say(const std::string& line) { std::fprintf(stderr, "beamup: %s\n", Log::Printable(line).c_str()); }

int Fail(const std::string& line) {
    Say(line);
    return 2;
}

/// One run of the program: set up from a checked command line, frames until something ends it,
/// shut down. The engine comes first, since the data folder, the log and the settings store live in
/// its contexts, and goes last; its scene goes before the sound device (its sources release their
/// voices into it) and the renderers, which go before the window and its GL context.
class AppRun {
public:
    AppRun(const CommandLine& cl, const AppInfo& info) : cl_(cl), info_(info) {}

    /// Makes the engine, loads the script, prepares the data folder, the log and the settings, opens
    /// the window (or not) and wires the engine and the game. 0 to go on; otherwise the exit status.
    int SetUp();
    /// Runs one frame (input from the window, the script or the autopilot). False once the run is
    /// over: the window closed, the frames ran out, the script ended or failed, the match ended.
    bool Frame();
    /// Writes the report, lets go of the scene, the sound, the window, the store, the log and the
    /// engine. The exit status.
    int ShutDown();

private:
    bool OpenWindow(std::string& error);
    void BuildEngine();

    const CommandLine& cl_;
    const AppInfo& info_;
    ScriptDriver driver_;
    ScriptDriver::Hooks hooks_;
    uint64_t seed_ = 0;
    int status_ = 0;
    long long frames_ = 0;
    bool autopilotDone_ = false;
    std::string shotError_;
    std::chrono::steady_clock::time_point wallStart_;
    AutopilotStep autopilot_;                         // made in SetUp when --autoplay is given
    FrameStats stats_;                                // frame to frame at each swap (each frame headless)
    std::chrono::steady_clock::time_point shown_{};   // the last swap, for the render scale

    std::unique_ptr<Engine> engine_;                  // made first in SetUp, destroyed last in ShutDown
    Window window_;
    std::unique_ptr<GlesRenderer> renderer_;
    UiDrawList interfaceList_;                        // the frame's interface, handed to the renderer
    std::unique_ptr<UiRenderer> interfaceRenderer_;   // gives the renderer's overlay back before it goes
    std::unique_ptr<AudioDevice> audio_;
    ScriptedInput scripted_;
};

int AppRun::SetUp() {
    engine_ = std::make_unique<Engine>();
    std::string error;
    hooks_.locate = [](const std::string& name, Vec2& at) { return ui::UiLocate::Locate(name, at); };
    driver_.SetHooks(hooks_);
    if (!cl_.scriptPath.empty() && !driver_.Load(cl_.scriptPath, error)) {
        Say(error);
        return error.rfind("script line", 0) == 0 ? 1 : 2;
    }

    const std::string folder = cl_.dataDir.empty() ? UserDataFolder(info_) : cl_.dataDir;
    if (folder.empty()) return Fail("no per-user data folder on this machine: pass --data-dir DIR");
    if (!cl_.reportPath.empty() && !CheckReportPath(cl_.reportPath, folder, error)) return Fail(error);
    if (!Paths::SetDataFolder(folder, error)) return Fail(error);
    if (!Log::OpenFile(Paths::InData("beamup.log"))) {
        std::error_code ec;
        const bool there = std::filesystem::exists(std::filesystem::symlink_status(Paths::InData("beamup.log"), ec));
        return Fail("cannot write the log in '" + folder + "'" +
                    (there && !std::filesystem::is_regular_file(Paths::InData("beamup.log"), ec) ? ": beamup.log is not a regular file" : ""));
    }
    Log::Info(info_.name + " " + info_.version + " starting, data folder " + Paths::dataFolder());
    Settings::Open(Paths::InData("settings.db"));

    const std::optional<uint64_t> programSeed = info_.seed ? info_.seed(cl_) : std::nullopt;
    seed_ = programSeed ? *programSeed
            : cl_.seed  ? *cl_.seed
                        : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    wallStart_ = std::chrono::steady_clock::now();
    if (!cl_.headless && !OpenWindow(error)) return Fail(error);
    BuildEngine();
    // In a window without a script the autopilot is a demo that plays on until the window closes;
    // headless it plays the one match the run is for, and a script decides what comes after.
    if (cl_.autoplay) autopilot_ = info_.autopilot(!cl_.headless && cl_.scriptPath.empty());
    stats_.Mark(std::chrono::steady_clock::now());   // the first frame counts from here
    return 0;
}

bool AppRun::OpenWindow(std::string& error) {
    Window::Options options;
    options.title = info_.name;
    options.width = cl_.windowWidth;
    options.height = cl_.windowHeight;
    options.unthrottled = cl_.unthrottled || AppHost::PacesFrames();   // a browser paces its own frames
    if (!window_.Open(options, error)) return false;
    renderer_ = std::make_unique<GlesRenderer>();
    if (!renderer_->Init(error)) return false;
    // Paced by a phone's display, the scene's resolution gives way to hold the frame rate; the
    // desktop draws it at full resolution, so its pictures do not depend on the machine's speed.
    if (AppHost::PacesFrames()) renderer_->SetRenderScale(RenderScale::Adaptive());
    interfaceRenderer_ = std::make_unique<UiRenderer>();
    if (!interfaceRenderer_->Install(*renderer_, error)) Log::Error(error);   // plays on, interface undrawn
    interfaceRenderer_->SetListSource(
        [this](const UiTextureQuery& hasTexture) { return &interfaceList_.BuildCurrent(hasTexture); });
    return true;
}

void AppRun::BuildEngine() {
    // Sound: the machine's output in the window, the silent device headless (tests, the autopilot
    // and benchmarks need no sound card).
    audio_ = cl_.headless ? std::make_unique<NullAudioDevice>() : AudioDevice::OpenDefault();
    AudioDevice::Install(audio_.get());
    // The desktop's browser and picture viewer, set on the engine's SDK stand-ins. A scripted or
    // autopiloted run is a test or a demo: its buttons log the addresses they would open instead.
    if (renderer_ && cl_.scriptPath.empty() && !cl_.autoplay) {
        SystemBrowser::SetOpener([](const std::string& url) { return AppHost::OpenUrl(url); });
        DesktopAndroidBridge::SetViewer(
            [](const std::string& fileUrl, const std::string& link) { return AppHost::ShowPicture(fileUrl, link); });
    }
    const bool driven = !cl_.scriptPath.empty() || cl_.autoplay;   // input comes from the script or the autopilot
    engine_->SetInputSource(driven || cl_.headless ? static_cast<InputSource*>(&scripted_) : &window_.input());
    if (renderer_) {
        engine_->SetRenderer(renderer_.get());
        hooks_.screenshot = [this](const std::string& path, std::string&) {
            // The renderer logs the picture it wrote, or why it could not (one line either way).
            renderer_->RequestScreenshot(path, [this, path](bool written, const std::string& why) {
                if (written) {
                    AppHost::PictureSaved(path);
                    return;
                }
                shotError_ = why;
                if (why.empty()) {
                    shotError_ = "screenshot " + path + " failed";
                    Log::Error(shotError_);
                }
            });
            return true;
        };
        hooks_.capture = [this](std::function<void(const Screenshot*)> done) { renderer_->RequestCapture(std::move(done)); };
        driver_.SetHooks(hooks_);
    }
    Random::Seed(seed_);
    if (info_.setup) info_.setup(*engine_, cl_);
}

bool AppRun::Frame() {
    Engine& engine = *engine_;
    if (engine.quitRequested() || (cl_.frames && frames_ >= *cl_.frames)) return false;
    if (renderer_) {
        if (!window_.PumpEvents()) return false;
        if (window_.IsMinimised()) {
            if (!AppHost::PacesFrames()) window_.WaitWhileMinimised();   // the game clock stays still while nobody looks
            stats_.Pause();                 // and the wait is no frame
            return true;
        }
    }
    const float dt = cl_.fixedDt ? *cl_.fixedDt : (renderer_ ? window_.FrameSeconds() : kDefaultFrameSeconds);
    if (!cl_.scriptPath.empty()) {
        const ScriptDriver::Status s = driver_.Step(engine.scene(), scripted_, dt);
        if (s == ScriptDriver::Status::Failed) {
            Say(driver_.error());
            Log::Error(driver_.error());
            status_ = 1;
            return false;
        }
        if (s == ScriptDriver::Status::Done) return false;
    }
    // With a script too, the autopilot steers while the script waits, checks and takes pictures.
    if (autopilot_ && !autopilotDone_ && !autopilot_(engine, scripted_)) {
        autopilotDone_ = true;
        // Headless without a script: the match is over, so is the run. A window (or a script) goes on.
        if (cl_.headless && cl_.scriptPath.empty()) return false;
    }
    engine.Frame(dt);
    ++frames_;
    if (renderer_) {
        window_.Present();
        // The log's clock runs from the engine's making: this line's stamp is the start-up time.
        if (frames_ == 1) Log::Info("first frame presented");
    }
    const auto now = std::chrono::steady_clock::now();
    if (renderer_) {
        // While the host holds the game (TAP TO CONTINUE) the picture stands still, scale and all.
        if (frames_ > 1 && !AppHost::GameHeld()) renderer_->NoteFrameSeconds(std::chrono::duration<double>(now - shown_).count());
        shown_ = now;
    }
    stats_.Mark(now);
    if (!shotError_.empty()) {
        Say(shotError_);   // logged already
        status_ = 1;
        return false;
    }
    return true;
}

int AppRun::ShutDown() {
    // The report reads the game's objects: write it while the engine still holds them.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    if (!cl_.reportPath.empty() && !WriteReport(cl_.reportPath, seed_, frames_, wall, info_, cl_.stats ? &stats_ : nullptr, renderer_.get())) {
        Log::Error("cannot write the report '" + cl_.reportPath + "'");
        status_ = 1;
    }
    if (cl_.stats) std::printf("%s\n", stats_.Summary().c_str());
    engine_->SetRenderer(nullptr);
    engine_->DestroyScene();
    audio_.reset();
    interfaceRenderer_.reset();
    renderer_.reset();
    window_.Close();
    Log::Info("stopped after " + std::to_string(frames_) + " frames");
    Settings::Close();
    Log::CloseFile();
    engine_.reset();
    return status_;
}

}  // namespace

int RunApp(int argc, char** argv, const AppInfo& info) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return RunApp(args, info);
}

int RunApp(const std::vector<std::string>& args, const AppInfo& info) {
    CommandLine cl;
    std::string error;
    if (!CommandLine::Parse(args, info.options, cl, error)) return Fail(error);
    if (cl.help) {
        std::printf("%s %s\n\n%s", info.name.c_str(), info.version.c_str(), CommandLine::Usage("beamup", info.options).c_str());
        return 0;
    }
    if (cl.version) {
        std::printf("%s %s\n", info.name.c_str(), info.version.c_str());
        return 0;
    }
    // What this build cannot do is refused up front, before anything is written.
    if (cl.autoplay && !info.autopilot) return Fail("--autoplay is not available in this build");
    if (cl.headless && !cl.frames && cl.scriptPath.empty() && !cl.autoplay)
        return Fail("--headless needs --frames N, --script FILE or --autoplay (nothing else would end the run)");

    // The run outlives this call where the host runs the frames after it returns (a browser page).
    struct Program {
        Program(CommandLine c, const AppInfo& i) : cl(std::move(c)), info(i) {}
        CommandLine cl;
        AppInfo info;
        AppRun run{cl, info};
    };
    auto program = std::make_shared<Program>(std::move(cl), info);
    if (const int status = program->run.SetUp(); status != 0) return status;
    return AppHost::RunLoop([program] { return program->run.Frame(); }, [program] { return program->run.ShutDown(); },
                            !program->cl.headless);
}

}  // namespace engine
