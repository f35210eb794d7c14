#pragma once
// AppEvents: the social-network SDK's app-event reporting, as the game uses it — start it, count
// an app launch, log named events without values or parameters.
//
// This class is the desktop stand-in, and the base an Android backend overrides. It starts
// `startSeconds` after Init (the answer arrives on the main loop, through ServiceTicks); from then on
// every launch and event is appended to events.log in the data folder as one JSON line:
//
//   {"event":"menu_scene","time":"2024-03-07T09:05:12"}      local wall-clock time (WallClock)
//   {"event":"activate_app","time":"..."}                    ActivateApp
//
// Events logged before the start has completed are dropped, as the phone SDK drops them. A file
// that cannot be written loses the line and says so once in the log; the game never waits on it.
//
//   auto events = std::make_shared<engine::AppEvents>();     // or the options below
//   engine::AppEvents::Install(events);
//   events->Init([] { ... }, [](bool hidden) {});

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AppEvents {
public:
    struct Options {
        float startSeconds = 0.5f;   ///< from Init to its completion, seconds of frames
        bool starts = true;          ///< false: the start completes without initialising (a failed start)
        std::string logPath;         ///< empty: events.log in the data folder (nothing written without one)
    };

    AppEvents();
    explicit AppEvents(Options options);
    virtual ~AppEvents();
    AppEvents(const AppEvents&) = delete;
    AppEvents& operator=(const AppEvents&) = delete;

    /// True once a start has completed successfully; then for the rest of the run.
    virtual bool IsInitialized() const;
    /// Starts the SDK. `onInitComplete` runs once on the main loop when the start has finished
    /// (successfully or not: ask IsInitialized); `onHideUnity` would run when the SDK covers the
    /// game with a screen of its own (the desktop has none, so never). A start after success
    /// completes at the next frame.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
    /// Counts an app launch (the line "activate_app"); dropped before the start.
    virtual void ActivateApp();
    /// Logs the app event `eventName`; dropped before the start. Any text is safe: it is escaped.
    virtual void LogAppEvent(const std::string& eventName);

    /// The installed SDK; before any Install, a stand-in with the default options.
    static AppEvents& Current();
    /// Makes `events` the one Current() answers with (nullptr: back to a fresh default).
    static void Install(std::shared_ptr<AppEvents> events);

private:
    void Tick(float seconds);
    void Append(const std::string& eventName);

    Options options_;
    bool initialized_ = false;
    bool warned_ = false;
    struct Pending {
        float remaining;
        std::function<void()> done;
    };
    std::vector<Pending> pending_;
    int tickId_ = 0;
};

}  // namespace engine
