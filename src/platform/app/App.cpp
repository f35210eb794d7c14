#include "platform/app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/app/Paths.h"
#include "platform/app/ScriptDriver.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/sdk/DesktopAndroidBridge.h"
#include "platform/sdk/SystemBrowser.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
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

bool WriteReport(const std::string& path, const CommandLine& cl, uint64_t seed, long long frames, double wallSeconds,
                 const AppInfo& info) {
    nlohmann::json j;
    j["seed"] = seed;
    j["frames"] = frames;
    j["game_seconds"] = Time::time();
    j["wall_seconds"] = wallSeconds;
    const ReportData data = info.report ? info.report() : ReportData{};
    j["crafts"] = nlohmann::json::array();
    for (const auto& c : data.crafts) {
        j["crafts"].push_back({{"name", c.name}, {"points", c.points}, {"scale", c.scale}, {"is_player", c.isPlayer}});
    }
    j["match_score"] = data.matchScore;
    j["kills"] = data.kills;
    j["coins"] = data.coins;
    std::ofstream out(path, std::ios::trunc);
    if (!out) return false;
    out << j.dump(2) << "\n";
    return static_cast<bool>(out);
}

int Fail(const std::string& line) {
    std::fprintf(stderr, "beamup: %s\n", line.c_str());
    return 2;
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
    if (!CommandLine::Parse(args, cl, error)) return Fail(error);
    if (cl.help) {
        std::printf("%s %s\n\n%s", info.name.c_str(), info.version.c_str(), CommandLine::Usage("beamup").c_str());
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
    ScriptDriver driver;
    ScriptDriver::Hooks hooks;
    hooks.locate = [](const std::string& name, Vec2& at) { return ui::UiLocate::Locate(name, at); };
    driver.SetHooks(hooks);
    if (!cl.scriptPath.empty() && !driver.Load(cl.scriptPath, error)) {
        std::fprintf(stderr, "beamup: %s\n", error.c_str());
        return error.rfind("script line", 0) == 0 ? 1 : 2;
    }

    const std::string folder = cl.dataDir.empty() ? UserDataFolder(info) : cl.dataDir;
    if (folder.empty()) return Fail("no per-user data folder on this machine: pass --data-dir DIR");
    if (!Paths::SetDataFolder(folder, error)) return Fail(error);
    if (!Log::OpenFile(Paths::InData("beamup.log"))) return Fail("cannot write the log in '" + folder + "'");
    Log::Info(info.name + " " + info.version + " starting, data folder " + Paths::dataFolder());
    Settings::Open(Paths::InData("settings.db"));

    const uint64_t seed = cl.seed ? *cl.seed
                                  : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    int status = 0;
    long long frames = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    {
        // The window (and its GL context) outlives the renderer, which outlives the engine's frames.
        Window window;
        std::unique_ptr<GlesRenderer> renderer;
        std::unique_ptr<UiRenderer> interfaceRenderer;   // gives the renderer's overlay back before it goes
        if (!cl.headless) {
            Window::Options options;
            options.title = info.name;
            options.width = cl.windowWidth;
            options.height = cl.windowHeight;
            options.unthrottled = cl.unthrottled;
            if (!window.Open(options, error)) return Fail(error);
            renderer = std::make_unique<GlesRenderer>();
            if (!renderer->Init(error)) return Fail(error);
            interfaceRenderer = std::make_unique<UiRenderer>();
            if (!interfaceRenderer->Install(*renderer, error)) Log::Error(error);   // plays on, interface undrawn
            // A scripted or autopiloted run is a test or a demo: its buttons log the addresses they
            // would open instead of starting the desktop's browser.
            if (cl.scriptPath.empty() && !cl.autoplay) {
                SystemBrowser::SetOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
                DesktopAndroidBridge::SetViewer([](const std::string& fileUrl) { return SDL_OpenURL(fileUrl.c_str()) == 0; });
            }
        }
        // Sound: the machine's output in the window, the silent device headless (tests, the autopilot
        // and benchmarks need no sound card). Made before the engine so its sources release their
        // voices into a living device when the engine goes.
        std::unique_ptr<AudioDevice> audio =
            cl.headless ? std::make_unique<NullAudioDevice>() : AudioDevice::OpenDefault();
        AudioDevice::Install(audio.get());
        Engine engine;
        ScriptedInput scripted;
        const bool driven = !cl.scriptPath.empty() || cl.autoplay;   // input comes from the script or the autopilot
        engine.SetInputSource(driven || cl.headless ? static_cast<InputSource*>(&scripted) : &window.input());
        if (renderer) engine.SetRenderer(renderer.get());
        std::string shotError;
        if (renderer) {
            hooks.screenshot = [&](const std::string& path, std::string&) {
                renderer->RequestScreenshot(path, [&shotError, path](bool written, const std::string& why) {
                    if (written) {
                        Log::Info("screenshot " + path);
                    } else {
                        shotError = why.empty() ? "screenshot " + path + " failed" : why;
                    }
                });
                return true;
            };
            driver.SetHooks(hooks);
        }
        Random::Seed(seed);
        if (info.setup) info.setup(engine, cl);
        bool autopilotDone = false;
        while (!engine.quitRequested() && (!cl.frames || frames < *cl.frames)) {
            if (renderer) {
                if (!window.PumpEvents()) break;
                if (window.IsMinimised()) {
                    window.WaitWhileMinimised();   // the game clock stays still while nobody looks
                    continue;
                }
            }
            const float dt = cl.fixedDt ? *cl.fixedDt : (renderer ? window.FrameSeconds() : kDefaultFrameSeconds);
            if (!cl.scriptPath.empty()) {
                const ScriptDriver::Status s = driver.Step(engine.scene(), scripted, dt);
                if (s == ScriptDriver::Status::Failed) {
                    std::fprintf(stderr, "beamup: %s\n", driver.error().c_str());
                    Log::Error(driver.error());
                    status = 1;
                    break;
                }
                if (s == ScriptDriver::Status::Done) break;
            }
            // With a script too, the autopilot steers while the script waits, checks and takes pictures.
            if (cl.autoplay && !autopilotDone && !info.autopilot(engine, scripted)) {
                autopilotDone = true;
                // Headless without a script: the match is over, so is the run. A window (or a script) goes on.
                if (cl.headless && cl.scriptPath.empty()) break;
            }
            engine.Frame(dt);
            ++frames;
            if (renderer) window.Present();
            if (!shotError.empty()) {
                std::fprintf(stderr, "beamup: %s\n", shotError.c_str());
                Log::Error(shotError);
                status = 1;
                break;
            }
        }
        // The report reads the game's objects: write it while the engine still holds them.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        if (!cl.reportPath.empty() && !WriteReport(cl.reportPath, cl, seed, frames, wall, info)) {
            Log::Error("cannot write the report '" + cl.reportPath + "'");
            status = 1;
        }
        engine.SetRenderer(nullptr);
    }
    Log::Info("stopped after " + std::to_string(frames) + " frames");
    Settings::Close();
    Log::CloseFile();
    return status;
}

}  // namespace engine
