// The connectivity probe against servers on this machine only: an answer, an HTTP error, a
// refused connection, a server that never answers, and addresses that are not web addresses.

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/net/NetworkProbe.h"
#include "services/CNetwork.h"

namespace {

// Each test gets its own HTTP server on a second thread. The constructor returns only once the
// server is running, so a test can connect at once.
class NetworkProbeTest : public ::testing::Test {
protected:
    NetworkProbeTest() {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(100000, 'x'), "text/plain"); });
        // No handler exists for /elsewhere, so a probe that followed the redirect would meet a 404
        // and the case below would fail.
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/elsewhere"); });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer for up to 20 x 50 ms = 1 s, twice the limit the test passes. The
            // flag ends the wait early at teardown.
            for (int i = 0; i < 20 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            res.set_content("late", "text/plain");
        });
        // Binding here, before the thread starts, means the port is known when base is built.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        base = "http://127.0.0.1:" + std::to_string(port);
    }
    ~NetworkProbeTest() override {
        // The order matters: the flag frees a handler still sleeping, stop() makes the listening
        // call return, and only then can join() finish. Destroying a thread not yet joined would
        // end the program.
        stopping = true;
        server.stop();
        thread.join();
        // The address is static and would otherwise carry over into the next test.
        engine::NetworkProbe::SetAddress("");
    }
    /// A loopback port nothing listens on: bound, then closed again.
    static std::string ClosedPort() {
        httplib::Server s;
        const int p = s.bind_to_any_port("127.0.0.1");
        s.stop();
        return "http://127.0.0.1:" + std::to_string(p) + "/";
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string base;
    // Atomic because the test's thread writes it while a handler reads it on another.
    std::atomic<bool> stopping{false};
};

TEST_F(NetworkProbeTest, OnlyAnAnswerBelowFourHundredInTimeCountsAsReachable) {
    struct Case {
        std::string url;
        bool reachable;
        const char* why;
    };
    // The line-break row names the live server's /ok page, so its refusal comes from the address
    // and not from a missing page.
    const Case cases[] = {
        {base + "/ok", true, "an answer (its long body is not read)"},
        {base + "/moved", true, "a redirect is an answer"},
        {base + "/missing", false, "an HTTP error"},
        {base + "/slow", false, "no answer within the time limit"},
        {ClosedPort(), false, "a refused connection"},
        {"ftp://127.0.0.1:" + std::to_string(port) + "/ok", false, "not a web address"},
        {"file:///etc/hostname", false, "a local file"},
        {"http://127.0.0.1:" + std::to_string(port) + "/ok\r\nX: y", false, "a line break in the address"},
        {"", false, "no address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(engine::NetworkProbe::Reachable(c.url, 0.5f), c.reachable);
    }
}

TEST_F(NetworkProbeTest, TheGamesCheckAsksTheAddressTheAppWasGiven) {
    engine::NetworkProbe::SetAddress(base + "/ok");
    // HasInternet takes no argument, so the address set just before is all that differs between
    // the two calls.
    EXPECT_TRUE(CNetwork::HasInternet());
    engine::NetworkProbe::SetAddress(ClosedPort());
    EXPECT_FALSE(CNetwork::HasInternet());
}

}  // namespace
