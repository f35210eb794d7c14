#pragma once
// Log: info, warning and error lines to stderr and to the log file of the data folder.
//
// A written line reads "[   12.345] [info] text": seconds since the engine was made, on the
// monotonic clock (milliseconds, right-aligned to nine columns), the level (info, warning, error),
// then the text. Lines() keeps the text alone, so checks on it do not depend on the clock.
//
// Never log a secret (access keys, tokens): the log file is plain text in the player's folder.
//
// Lines often carry outside input (a typed name, a server's answer, a file path), so every line is
// made printable before it is written or kept: control characters (a newline would forge a line of
// its own), the bidirectional-text controls that make a line read differently than it is, and bytes
// that are not UTF-8 are written as escapes (\x0a, \u{202e}); a line longer than kMaxLineBytes is cut
// and says how much was cut. The file is capped at RotatingFile::kDefaultCap: past that it moves to
// "<path>.1" and a new one starts.
// Tests can read back what was logged with Lines() and silence stderr with SetEcho(false). The kept
// lines, the echo switch and the file belong to the current Engine (its CoreContext): a new engine
// starts with none kept, echo on and no file; its file is closed when it goes.

#include <string>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning, Error };

    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    static void Write(Level level, const std::string& line);

    static constexpr size_t kMaxLineBytes = 2048;   ///< longer lines are cut (UTF-8 kept whole)
    /// `text` as the log writes it: escaped where it is not printable, cut past kMaxLineBytes.
    static std::string Printable(const std::string& text);

    /// Appends every later line to `path` as well (empty: stop). False when the file cannot be
    /// opened or is not a regular file (a folder, a FIFO, a device): the caller says so.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void SetEcho(bool toStderr);
    /// The most recent lines (at most a few thousand), oldest first, without level prefixes.
    static std::vector<std::string> Lines();
    static bool Contains(const std::string& text);   ///< some kept line contains `text`
    static void ClearLines();
};

}  // namespace engine
