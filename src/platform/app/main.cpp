// The composition root: the engine's program with this game's build settings and content.
#include "config/BuildConfig.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
    engine::AppInfo info;
    info.name = config::kGameName;
    info.version = config::kVersion;
    info.organisation = config::kOrganisation;
    info.folder = config::kAppFolder;
    return engine::RunApp(argc, argv, info);
}
