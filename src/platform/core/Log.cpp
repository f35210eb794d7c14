#include "platform/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    bool echo = true;
    std::deque<std::string> lines;
};
LogState& S() {
    static LogState s;
    return s;
}
constexpr size_t kKeptLines = 4000;
}  // namespace

void Log::Info(const std::string& line) { Write(Level::Info, line); }
void Log::Warning(const std::string& line) { Write(Level::Warning, line); }
void Log::Error(const std::string& line) { Write(Level::Error, line); }

void Log::Write(Level level, const std::string& line) {
    const char* prefix = level == Level::Info ? "info" : (level == Level::Warning ? "warning" : "error");
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", prefix, line.c_str());
    if (s.file) {
        std::fprintf(s.file, "[%s] %s\n", prefix, line.c_str());
        std::fflush(s.file);
    }
    s.lines.push_back(line);
    if (s.lines.size() > kKeptLines) s.lines.pop_front();
}

bool Log::OpenFile(const std::string& path) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        std::fprintf(stderr, "[error] cannot open log file %s\n", path.c_str());
        return false;
    }
    return true;
}

void Log::CloseFile() { OpenFile(""); }

void Log::SetEcho(bool toStderr) {
    std::lock_guard lock(S().mutex);
    S().echo = toStderr;
}

std::vector<std::string> Log::Lines() {
    std::lock_guard lock(S().mutex);
    return {S().lines.begin(), S().lines.end()};
}

bool Log::Contains(const std::string& text) {
    std::lock_guard lock(S().mutex);
    for (const auto& l : S().lines) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

void Log::ClearLines() {
    std::lock_guard lock(S().mutex);
    S().lines.clear();
}

}  // namespace engine
