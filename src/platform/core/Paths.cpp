/*
 * Answers folder paths from the current CoreContext and fills them in through SetDataFolder. The
 * getters return references into that context, so a later SetDataFolder shows through a reference
 * kept from before.
 */
#include "platform/core/Paths.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "platform/core/CoreContext.h"

namespace engine {

const std::string& Paths::dataFolder() { return CoreContext::Current().dataFolder; }
const std::string& Paths::persistentFolder() { return CoreContext::Current().dataFolder; }
const std::string& Paths::cacheFolder() { return CoreContext::Current().cacheFolder; }
std::string Paths::InData(const std::string& fileName) { return CoreContext::Current().dataFolder + "/" + fileName; }

bool Paths::SetDataFolder(const std::string& folderIn, std::string& error) {
    namespace fs = std::filesystem;
    // Trailing slashes are dropped because InData adds its own: "/tmp/x//" becomes "/tmp/x", while
    // "/" alone stays.
    std::string folder = folderIn;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The error_code overloads report a failure here instead of throwing, so it can be passed on
    // in `error`.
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
    // Stored only after both folders have passed, so a failed call leaves the earlier paths in
    // place.
    CoreContext& core = CoreContext::Current();
    core.dataFolder = folder;
    core.cacheFolder = cache;
    return true;
}

}  // namespace engine
