#include "platform/core/Paths.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {
std::string g_data, g_cache;
}

const std::string& Paths::dataFolder() { return g_data; }
const std::string& Paths::persistentFolder() { return g_data; }
const std::string& Paths::cacheFolder() { return g_cache; }
std::string Paths::InData(const std::string& fileName) { return g_data + "/" + fileName; }

bool Paths::SetDataFolder(const std::string& folderIn, std::string& error) {
    namespace fs = std::filesystem;
    std::string folder = folderIn;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::error_code ec;
    const bool existed = fs::exists(folder, ec);
    if (existed && !fs::is_directory(folder, ec)) {
        error = "data folder '" + folder + "' is not a folder";
        return false;
    }
    if (!existed && !fs::create_directories(folder, ec)) {
        error = "cannot create data folder '" + folder + "': " + ec.message();
        return false;
    }
    // Probe writability without leaving anything behind in a folder we cannot use.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "data folder '" + folder + "' is not writable";
        return false;
    }
    const std::string cache = folder + "/cache";
    if (!fs::is_directory(cache, ec) && !fs::create_directories(cache, ec)) {
        error = "cannot create cache folder '" + cache + "': " + ec.message();
        return false;
    }
    g_data = folder;
    g_cache = cache;
    return true;
}

}  // namespace engine
