#include "config/BuildConfig.h"

namespace config {

const char* const kGameName = "Beamup Arena";
const char* const kOrganisation = "Quorvale";
const char* const kAppFolder = "BeamupArena";
const char* const kVersion = BEAMUP_VERSION;

}  // namespace config
