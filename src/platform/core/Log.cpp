#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/CoreContext.h"

namespace engine {

namespace {
CoreContext::LogState& S() { return CoreContext::Current().log; }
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
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

std::vector<std::string> Log::Lines() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

bool Log::Contains(const std::string& text) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    for (const auto& l : s.lines) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

void Log::ClearLines() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

}  // namespace engine
