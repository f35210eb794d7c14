#pragma once
// FontFile: whether a font file the atlas reads at run time (the fallback face) is there to read.
// On the desktop it is a file of the machine: always ready, and a missing one fails as it is read.
// In the browser it is a file of the site, fetched into the program's file system the first time
// it is asked for (a few megabytes nobody should download before a letter needs them): not ready
// until it has arrived or failed to, and the atlas draws the letters asked for meanwhile again
// once it is.

#include <string>

namespace engine {

class FontFile {
public:
    FontFile() = delete;
    /// True when `path` can be read now (or will never come); false while it is on its way.
    static bool Ready(const std::string& path);
};

}  // namespace engine
