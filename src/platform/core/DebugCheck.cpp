#include "platform/core/DebugCheck.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/Log.h"

namespace engine {

void CheckFailed(const char* file, int line, const char* condition, std::string_view message) {
    // Straight to stderr, not through Log: a test may have switched the log's echo off, and the
    // line must reach the terminal (and a death test's matcher) before the abort.
    std::fprintf(stderr, "%s:%d: engine check failed: %s\n  %.*s\n", file, line, condition,
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

void LogFailure(const char* file, int line, std::string_view message) {
    // The message first, so a search of the log for it finds the line; the place after it.
    Log::Error(std::string(message) + " (" + file + ":" + std::to_string(line) + ")");
}

}  // namespace engine
