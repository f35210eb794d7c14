// The desktop's FontFile: fonts are files of the machine.
#include "platform/text/FontFile.h"

namespace engine {

bool FontFile::Ready(const std::string&) { return true; }

}  // namespace engine
