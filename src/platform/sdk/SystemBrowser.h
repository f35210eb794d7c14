#pragma once
// SystemBrowser: opens a web or store address in the system's browser or store app. Only http,
// https and market addresses are opened: anything else (a file, a script, a command) is refused
// and logged, since addresses can come from outside (a promotion list).
//
// The app installs the opener (SDL's open-URL) on the engine it runs; without one (headless runs)
// the address is only logged, so the same game code runs everywhere.
//
//   engine::SystemBrowser::Open("https://example.org/page");

#include <functional>
#include <string>

namespace engine {

class SystemBrowser {
public:
    SystemBrowser() = delete;

    /// Opens `url` when its scheme is http, https or market (case-insensitive); false when refused
    /// or when the opener failed. Every attempt is logged.
    static bool Open(const std::string& url);
    /// True for an address Open accepts: a known scheme and no control characters.
    static bool IsAllowed(const std::string& url);
    /// Replaces the opener (returns success); empty: addresses are only logged.
    static void SetOpener(std::function<bool(const std::string&)> opener);
    /// The last address Open accepted (empty before any), for the log and the tests of callers.
    static const std::string& lastOpened();
};

}  // namespace engine
