#pragma once
// Log: info, warning and error lines to stderr and to the log file of the data folder.
//
// Never log a secret (access keys, tokens): the log file is plain text in the player's folder.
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

    /// Appends every later line to `path` as well (empty: stop). False (and a line on stderr) when
    /// the file cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void SetEcho(bool toStderr);
    /// The most recent lines (at most a few thousand), oldest first, without level prefixes.
    static std::vector<std::string> Lines();
    static bool Contains(const std::string& text);   ///< some kept line contains `text`
    static void ClearLines();
};

}  // namespace engine
