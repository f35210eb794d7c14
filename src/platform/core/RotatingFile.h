#pragma once
// RotatingFile: keeps an append-only text file (the log, the app events) from growing without
// bound. Once the file reaches its cap it is renamed to "<path>.1" (replacing the generation
// before) and a fresh one starts, so the two together never hold much more than twice the cap and
// the newest lines are always kept.
//
//   engine::RotatingFile::RotateIfFull(path, engine::RotatingFile::kDefaultCap);   // before appending
//   std::FILE* f = engine::RotatingFile::OpenToAppend(path);                        // nullptr: not writable

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

class RotatingFile {
public:
    RotatingFile() = delete;

    static constexpr uint64_t kDefaultCap = 1 << 20;   ///< bytes: a few thousand lines of log

    /// Moves `path` to "<path>.1" when it holds `capBytes` or more. True when it rotated; a file
    /// that is absent, smaller, or cannot be renamed is left as it is (false).
    static bool RotateIfFull(const std::string& path, uint64_t capBytes);

    /// Opens `path` to append to, making it when it is missing; nullptr when it cannot be written
    /// or is anything but a regular file. Never waits: a FIFO of that name would otherwise hold the
    /// opening until a reader came, and a device would swallow the lines.
    static std::FILE* OpenToAppend(const std::string& path);
};

}  // namespace engine
