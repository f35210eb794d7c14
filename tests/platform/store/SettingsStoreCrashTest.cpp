// A writer killed mid-stream leaves a file that opens as it is and holds its last committed value.
//
// The writer is a second copy of this test binary, started with the two environment variables
// below. It takes over in a static initialiser, before gtest's main, so it never runs tests and
// cannot start writers of its own. A plain fork() was rejected: the child would inherit whatever
// other tests left behind in this process (sanitizer threads, open handles).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "tests/platform/store/TempDir.h"

extern char** environ;

using engine::Log;
using engine::SettingsStore;

namespace {

constexpr const char* kWriterDb = "BEAMUP_STORE_WRITER_DB";
constexpr const char* kWriterFd = "BEAMUP_STORE_WRITER_FD";

// Counts up from the stored counter: after each committed "counter" it reports the value on `fd`,
// then writes the matching "text". Runs until killed.
[[noreturn]] void RunWriter(const char* path, int fd) {
    Log::SetEcho(false);
    SettingsStore s;
    if (!s.Open(path)) _exit(2);
    for (int i = s.GetInt("counter") + 1; i < INT_MAX; ++i) {
        if (!s.SetInt("counter", i)) _exit(3);
        if (write(fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
        if (!s.SetString("text", "value " + std::to_string(i))) _exit(3);
    }
    _exit(5);
}

const bool kRanAsWriter = [] {
    const char* path = std::getenv(kWriterDb);
    const char* fd = std::getenv(kWriterFd);
    if (path && fd) RunWriter(path, std::atoi(fd));
    return false;
}();

struct Writer {
    pid_t pid = -1;
    int reports = -1;   // read end of the pipe the writer reports committed counters on
};

Writer StartWriter(const std::string& db) {
    Writer w;
    int fds[2];
    if (pipe(fds) != 0) return w;
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "BEAMUP_STORE_WRITER_", 20) != 0) env.emplace_back(*e);
    }
    env.push_back(std::string(kWriterDb) + "=" + db);
    env.push_back(std::string(kWriterFd) + "=" + std::to_string(fds[1]));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return w;
    exe[n] = '\0';
    char* argv[] = {exe, nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (posix_spawn(&w.pid, exe, &actions, nullptr, argv, envp.data()) != 0) w.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    w.reports = fds[0];
    return w;
}

// Reads reported counters into `last` until one reaches `target` (true), the pipe closes or the
// guard deadline passes (false). timeoutMs < 0: read until the pipe closes.
bool ReadReports(int fd, int target, int& last, std::string& pending, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (target > 0 && last >= target) return true;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, 100);
        if (ready > 0) {
            char buffer[4096];
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) return false;
            pending.append(buffer, static_cast<size_t>(got));
            while (pending.size() >= sizeof(int)) {
                std::memcpy(&last, pending.data(), sizeof(int));
                pending.erase(0, sizeof(int));
            }
        }
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() > deadline) return false;
    }
}

}  // namespace

TEST(SettingsStoreCrash, AKilledWriterLeavesItsLastCommittedValues) {
    testutil::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string db = dir / "settings.db";
    Log::SetEcho(false);

    int stored = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer w = StartWriter(db);
        ASSERT_GT(w.pid, 0);
        int seen = 0;
        std::string pending;
        // The deadline only guards against a hung writer; the test asserts no timing.
        const bool reached = ReadReports(w.reports, stored + 25, seen, pending, 60000);
        kill(w.pid, SIGKILL);
        int status = 0;
        waitpid(w.pid, &status, 0);
        ReadReports(w.reports, 0, seen, pending, -1);
        close(w.reports);
        ASSERT_TRUE(reached) << "writer stopped early, status " << status << ", last report " << seen;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        Log::ClearLines();
        SettingsStore s;
        ASSERT_TRUE(s.Open(db));
        EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
        for (const auto& name : dir.Entries()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;

        // The kill may land between the commit of a counter and its report, or before its text.
        stored = s.GetInt("counter");
        EXPECT_TRUE(stored == seen || stored == seen + 1) << "stored " << stored << ", reported " << seen;
        const std::string text = s.GetString("text");
        EXPECT_TRUE(text == "value " + std::to_string(stored) || text == "value " + std::to_string(stored - 1))
            << "counter " << stored << ", text '" << text << "'";
    }
    Log::SetEcho(true);
}
