// The connectivity probe against servers on this machine only: an answer, an HTTP error, a
// refused connection, a server that never answers, and addresses that are not web addresses.

#include <gtest/gtest.h>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "platform/net/NetworkProbe.h"
#include "services/CNetwork.h"

namespace {

// Runs an HTTP server on its own thread for each test, so the probe's blocking calls can be
// answered from the same process.
class NetworkProbeTest : public ::testing::Test {
protected:
    NetworkProbeTest() {
        server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(100000, 'x'), "text/plain"); });
        // Nothing is served at the target, so a probe that followed the redirect would get a 404
        // and report unreachable.
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/elsewhere"); });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Waits up to 20 × 50 ms, one second, which is twice the probe's limit below. The flag
            // lets the destructor end the wait early.
            for (int i = 0; i < 20 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            res.set_content("late", "text/plain");
        });
        // Binding before the thread starts makes the port known here, and the system picks a free
        // one.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        base = "http://127.0.0.1:" + std::to_string(port);
    }
    ~NetworkProbeTest() override {
        // Set first so that a handler still sleeping returns soon. The join must follow, since
        // destroying a joinable std::thread terminates the program.
        stopping = true;
        server.stop();
        thread.join();
        engine::NetworkProbe::SetAddress("");
    }
    /// A loopback port nothing listens on: a free one the system picks, its socket closed again
    /// without ever listening, so a connection to it is refused at once.
    static std::string ClosedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_GE(fd, 0);
        // Zeroed, so the port is 0 and bind picks a free one; getsockname then reads back which.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
        EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size), 0);
        ::close(fd);
        // The port really refuses: a connection attempt fails with "connection refused".
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        EXPECT_NE(::connect(probe, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
        // Must come right after connect, as another system call could overwrite errno.
        EXPECT_EQ(errno, ECONNREFUSED);
        ::close(probe);
        return "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port)) + "/";
    }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string base;
    // Atomic because the destructor writes it while a server thread may be reading it.
    std::atomic<bool> stopping{false};
};

TEST_F(NetworkProbeTest, OnlyAnAnswerBelowFourHundredInTimeCountsAsReachable) {
    struct Case {
        std::string url;
        bool reachable;
        const char* why;
    };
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
        // The half-second limit is what makes /slow fail, while the other servers' replies come at
        // once.
        EXPECT_EQ(engine::NetworkProbe::Reachable(c.url, 0.5f), c.reachable);
    }
}

// Checks both outcomes, so a game check that ignored the address and gave a fixed result would
// fail one of them.
TEST_F(NetworkProbeTest, TheGamesCheckAsksTheAddressTheAppWasGiven) {
    engine::NetworkProbe::SetAddress(base + "/ok");
    EXPECT_TRUE(CNetwork::HasInternet());
    engine::NetworkProbe::SetAddress(ClosedPort());
    EXPECT_FALSE(CNetwork::HasInternet());
}

}  // namespace
