#pragma once
// NetworkProbe: is a web server reachable from here right now? One plain request to an address,
// answered by whether a response came back in time — for a connectivity check, not for fetching.
//
// It blocks the calling thread for at most the time limit given (name lookup, connect and the
// response's first bytes together); the body is not read. Only http and https addresses are asked;
// redirects are not followed (a redirect is an answer, so it counts as reachable).
//
//   engine::NetworkProbe::SetAddress("http://127.0.0.1:8080/");   // where HasInternet-style checks go
//   bool online = engine::NetworkProbe::Reachable(engine::NetworkProbe::address(), 2.0f);

#include <string>

namespace engine {

class NetworkProbe {
public:
    NetworkProbe() = delete;

    /// True when `url` (http or https) answers with a status below 400 within `timeLimitSeconds`
    /// (at least 0.1 s). False for any failure: a bad address, no network, a name that does not
    /// resolve, a refused connection, an HTTP error status, the time running out. Never throws.
    static bool Reachable(const std::string& url, float timeLimitSeconds);
    /// The address the game's connectivity check asks; empty until set (the game then uses its own
    /// build setting). The app sets it from --promo-base, so a test run never leaves the machine.
    static const std::string& address();
    static void SetAddress(const std::string& url);
};

}  // namespace engine
