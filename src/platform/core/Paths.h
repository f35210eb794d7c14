#pragma once
// Paths: where the game keeps its files. Set once by the app at start-up from --data-dir or the
// per-user folder, into the engine's CoreContext; game code asks here and never builds machine
// paths of its own.
//
//   data folder        settings.db, beamup.log, events.log
//   persistent folder  downloaded files (the promotion video) — the data folder itself
//   cache folder       files that may be thrown away (the shared screenshot) — data/cache/

#include <string>

namespace engine {

class Paths {
public:
    static const std::string& dataFolder();        ///< no trailing slash; empty before start-up
    static const std::string& persistentFolder();
    static const std::string& cacheFolder();
    static std::string InData(const std::string& fileName);   ///< dataFolder() + "/" + fileName
    /// Makes `folder` (and cache/ inside it) the data folder, creating both. False with `error` set
    /// when the folder cannot be created or written; nothing is changed then.
    static bool SetDataFolder(const std::string& folder, std::string& error);
};

}  // namespace engine
