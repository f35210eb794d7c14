#include "platform/sdk/AppEvents.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/Paths.h"
#include "platform/core/RotatingFile.h"
#include "platform/core/Log.h"
#include "platform/sdk/SdkContext.h"
#include "platform/sdk/ServiceTicks.h"
#include "platform/sdk/WallClock.h"

namespace engine {

AppEvents::AppEvents() : AppEvents(Options{}) {}

AppEvents::AppEvents(Options options) : options_(std::move(options)) {}

AppEvents::~AppEvents() {
    if (tickId_) ServiceTicks::Remove(tickId_);
}

bool AppEvents::IsInitialized() const { return initialized_; }

void AppEvents::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    const float wait = initialized_ ? 0.0f : options_.startSeconds;
    pending_.push_back({wait, std::move(onInitComplete)});
    if (tickId_) return;
    // The stand-in lives as long as it is installed; the tick holds only this raw pointer and the
    // destructor takes it out again, so a replaced stand-in is never ticked.
    tickId_ = ServiceTicks::Add([this](float dt) { Tick(dt); });
}

void AppEvents::Tick(float seconds) {
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->remaining -= seconds;
        if (it->remaining <= 0) {
            due.push_back(std::move(it->done));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    if (due.empty()) return;
    if (options_.starts) initialized_ = true;
    for (auto& done : due) {
        if (done) done();
    }
}

void AppEvents::ActivateApp() {
    if (initialized_) Append("activate_app");
}

void AppEvents::LogAppEvent(const std::string& eventName) {
    if (initialized_) Append(eventName);
}

void AppEvents::Append(const std::string& eventName) {
    std::string path = options_.logPath;
    if (path.empty()) {
        // Without a data folder there is no place for the file (and "/events.log" is not one).
        if (Paths::dataFolder().empty()) return;
        path = Paths::InData("events.log");
    }
    const nlohmann::json line = {{"event", eventName}, {"time", WallClock::Current().Now().ToIsoString()}};
    // Replace, not throw, on text that is not UTF-8: a bad name costs its letters, never the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    RotatingFile::RotateIfFull(path, RotatingFile::kDefaultCap);   // a day of failing adverts is not a disk
    // Not a stream opened by name: a FIFO called events.log would hold the game at its first event.
    std::FILE* out = RotatingFile::OpenToAppend(path);
    const bool written = out && std::fprintf(out, "%s\n", text.c_str()) > 0;
    if (out && std::fclose(out) != 0) out = nullptr;
    if (!written || !out) {
        if (!warned_) Log::Warning("app events: cannot append to '" + path + "'; events are dropped");
        warned_ = true;
        return;
    }
    warned_ = false;
}

AppEvents& AppEvents::Current() {
    auto& events = SdkContext::Current().appEvents;
    if (!events) events = std::make_shared<AppEvents>();
    return *events;
}

void AppEvents::Install(std::shared_ptr<AppEvents> events) { SdkContext::Current().appEvents = std::move(events); }

}  // namespace engine
