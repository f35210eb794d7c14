/*
 * Renames a file once its size on disk reaches the cap; it creates no new one, so the caller
 * reopens the path.
 */
#include "platform/core/RotatingFile.h"

#include <filesystem>
#include <system_error>

namespace engine {

bool RotatingFile::RotateIfFull(const std::string& path, uint64_t capBytes) {
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(path, ec);
    if (ec || size < capBytes) return false;
    std::filesystem::rename(path, path + ".1", ec);   // replaces the older generation
    return !ec;
}

}  // namespace engine
