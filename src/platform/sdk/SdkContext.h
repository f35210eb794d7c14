#pragma once
// SdkContext: every piece of mutable state of the SDK stand-ins — the installed services, the
// switches tools and tests steer, the service ticks, the bridge's mailbox and the adverts waiting
// for the end of the frame. One Engine owns one, so engines side by side (tests, benchmarks) never
// answer each other's requests; the static facades (AdNetwork::Current, AppEvents::Install, …)
// read and write the current one and keep their signatures.
//
// Without an engine the facades use the process's own fallback context: a tool or a test can ask
// a stand-in a question, but nothing steps its timers.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/LayerContext.h"
#include "platform/sdk/DesktopGameServices.h"

namespace engine {

class AdNetwork;
class AndroidBridge;
class AppEvents;
class WallClock;

// Its fallback is never destroyed: stand-ins held in statics of tests and tools take their ticks
// out of the current context as they go, which may be after every static here is gone.
class SdkContext : public LayerContext<SdkContext, true> {
public:
    SdkContext();
    ~SdkContext();
    SdkContext(const SdkContext&) = delete;
    SdkContext& operator=(const SdkContext&) = delete;

    // ---- installed services (empty: the facade makes its default on first use) ----
    std::shared_ptr<AdNetwork> adNetwork;
    std::shared_ptr<AppEvents> appEvents;
    std::shared_ptr<GameServices> gameServices;
    std::shared_ptr<AndroidBridge> androidBridge;
    std::shared_ptr<const WallClock> wallClock;   ///< empty: the machine's clock

    // ---- switches of the desktop stand-ins ----
    std::vector<std::string> installedApps;                        ///< InstalledApps::SetInstalled
    std::function<bool(const std::string&)> browserOpener;         ///< SystemBrowser::SetOpener
    std::string browserLastOpened;                                 ///< SystemBrowser::lastOpened
    std::function<bool(const std::string&, const std::string&)> shareViewer;           ///< DesktopAndroidBridge::SetViewer
    std::function<void(DesktopGameServices::Screen)> gameScreens;  ///< DesktopGameServices::SetPresenter

    // ---- the services phase of the frame ----
    struct Tick {
        int id;
        std::function<void(float seconds)> step;
        bool removed = false;
    };
    /// ServiceTicks, in the order added; shared so a step running over a copy survives a Remove.
    std::vector<std::shared_ptr<Tick>> ticks;
    std::vector<std::shared_ptr<Tick>> stepping;   ///< ServiceTicks::Step's copy, reused frame to frame
    struct Message {
        std::string objectName, method, argument;
    };
    std::deque<Message> mailbox;   ///< AndroidBridge::SendMessage, delivered in the services phase

    // ---- the end of the frame ----
    /// Adverts whose last handle was dropped this frame: destroyed by AdNetwork::DestroyReleased.
    std::vector<std::function<void()>> releasedAdverts;
};

}  // namespace engine
