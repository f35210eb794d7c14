// The composition root: the engine's program with this game's build settings and content.
#include "config/BuildConfig.h"
#include "content/GameContent.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
    engine::AppInfo info;
    info.name = config::kGameName;
    info.version = config::kVersion;
    info.organisation = config::kOrganisation;
    info.folder = config::kAppFolder;
    info.setup = [](engine::Engine& engine, const engine::CommandLine&) { GameContent::RegisterGame(engine); };
    info.report = [] { return GameContent::Report(); };
    info.autopilot = GameContent::MakeAutopilot();
    return engine::RunApp(argc, argv, info);
}
