#include "platform/core/RotatingFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

bool RotatingFile::RotateIfFull(const std::string& path, uint64_t capBytes) {
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(path, ec);
    if (ec || size < capBytes) return false;
    std::filesystem::rename(path, path + ".1", ec);   // replaces the older generation
    return !ec;
}

std::FILE* RotatingFile::OpenToAppend(const std::string& path) {
    // Opened without blocking and checked on the descriptor itself, so nothing put in the file's
    // place between a check and the opening is written to.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);   // writes to a regular file wait for the disk as they always do
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) ::close(fd);
    return file;
}

}  // namespace engine
