/*
 * Turns each message into printable text, then sends it to stderr, to a size-capped file and to a
 * bounded list in memory. The level calls all go through Write, which escapes the text before
 * taking the lock and does the rest under it. The state sits in the current CoreContext, looked up
 * on each call, and its mutex guards the echo switch, the file and the kept lines alike.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/core/CoreContext.h"
#include "platform/core/RotatingFile.h"
#include "platform/core/Unprintable.h"

namespace engine {

namespace {
CoreContext::LogState& S() { return CoreContext::Current().log; }
constexpr size_t kKeptLines = 4000;

/// The length of the UTF-8 sequence starting at text[i] and its code point; 0 when it is malformed.
size_t DecodeUtf8(const std::string& text, size_t i, char32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = b(0);
    // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so three bytes. A stray
    // continuation byte such as 0x80 fits no pattern and gives 0.
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    // The mask drops the length bits, and each later byte adds six: E2 80 AE gives 0x2, 0x80, then
    // 0x202E.
    cp = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Smallest code point allowed for each length, indexed by n: C0 80 decodes to 0, below 0x80,
    // so it is refused.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;   // overlong, too big, surrogate
    return n;
}

}  // namespace

std::string Log::Printable(const std::string& text) {
    std::string out;
    out.reserve(std::min(text.size(), kMaxLineBytes) + 16);
    size_t i = 0;
    char escape[16];
    while (i < text.size()) {
        char32_t cp = 0;
        const size_t n = DecodeUtf8(text, i, cp);
        std::string piece;
        if (n == 0) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[i]));
            piece = escape;
        } else if (IsUnprintable(cp)) {
            if (cp < 0x80) {
                std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(cp));
            } else {
                std::snprintf(escape, sizeof escape, "\\u{%04x}", static_cast<unsigned>(cp));
            }
            piece = escape;
        } else {
            piece.assign(text, i, n);
        }
        // Tested before appending, so neither an escape nor a UTF-8 sequence is split. The count
        // in the note is of input bytes, not escaped ones, and the note itself goes past the
        // limit.
        if (out.size() + piece.size() > kMaxLineBytes) {
            out += " … (" + std::to_string(text.size() - i) + " more bytes)";
            break;
        }
        out += piece;
        // After a malformed byte only that byte is skipped, so E2 followed by 'A' still shows the
        // 'A'.
        i += n == 0 ? 1 : n;
    }
    return out;
}

void Log::Info(const std::string& line) { Write(Level::Info, line); }
void Log::Warning(const std::string& line) { Write(Level::Warning, line); }
void Log::Error(const std::string& line) { Write(Level::Error, line); }

void Log::Write(Level level, const std::string& raw) {
    const char* prefix = level == Level::Info ? "info" : (level == Level::Warning ? "warning" : "error");
    const std::string line = Printable(raw);
    auto& s = S();
    std::lock_guard lock(s.mutex);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
    if (s.echo) std::fprintf(stderr, "[%9.3f] [%s] %s\n", seconds, prefix, line.c_str());
    if (s.file) {
        const int written = std::fprintf(s.file, "[%9.3f] [%s] %s\n", seconds, prefix, line.c_str());
        std::fflush(s.file);
        // fprintf returns a negative number on failure, which must not be cast into a huge count.
        s.fileBytes += written > 0 ? static_cast<uint64_t>(written) : 0;
        if (s.fileBytes >= RotatingFile::kDefaultCap) {
            // Full: this file becomes the older generation and the lines go on in a fresh one.
            std::fclose(s.file);
            RotatingFile::RotateIfFull(s.filePath, RotatingFile::kDefaultCap);
            s.file = RotatingFile::OpenToAppend(s.filePath);
            s.fileBytes = 0;
        }
    }
    s.lines.push_back(line);
    if (s.lines.size() > kKeptLines) s.lines.pop_front();
}

bool Log::OpenFile(const std::string& path) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.filePath = path;
    s.fileBytes = 0;
    // An empty path ends here with the old file closed, which is what CloseFile relies on.
    if (path.empty()) return true;
    RotatingFile::RotateIfFull(path, RotatingFile::kDefaultCap);   // a full file from earlier runs
    s.file = RotatingFile::OpenToAppend(path);   // a folder, a FIFO or a device is refused
    if (s.file) {
        // The position after opening to append need not be the end, so seek there first; bytes
        // from earlier runs then count towards the cap.
        std::fseek(s.file, 0, SEEK_END);
        const long at = std::ftell(s.file);
        s.fileBytes = at > 0 ? static_cast<uint64_t>(at) : 0;
    }
    return s.file != nullptr;   // the caller says so, knowing what the file is for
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

// Searches the escaped text, so a raw newline is never found.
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
