#pragma once
// Build settings: the identifiers of this build of the game.

namespace config {

extern const char* const kGameName;          ///< shown in --help and the window title
extern const char* const kOrganisation;      ///< the per-user data folder's organisation part
extern const char* const kAppFolder;         ///< the per-user data folder's application part
extern const char* const kVersion;

}  // namespace config
