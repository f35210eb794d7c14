// The composition root: the engine's program with this game's build settings and content.
#include <memory>
#include <nlohmann/json.hpp>

#include "config/BuildConfig.h"
#include "content/Difficulty.h"
#include "content/GameContent.h"
#include "platform/app/App.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/DemoAdNetwork.h"
#include "platform/sdk/DesktopAndroidBridge.h"
#include "platform/sdk/DesktopGameServices.h"

int main(int argc, char** argv) {
    engine::AppInfo info;
    info.name = config::kGameName;
    info.version = config::kVersion;
    info.organisation = config::kOrganisation;
    info.folder = config::kAppFolder;
    info.setup = [](engine::Engine& engine, const engine::CommandLine& cl) {
        // The desktop's advertising network: --ads nofill makes every advert load fail.
        engine::DemoAdNetwork::Options ads;
        ads.fill = cl.option("--ads") != "nofill";
        engine::AdNetwork::Install(std::make_shared<engine::DemoAdNetwork>(ads));
        // The desktop's game service and phone plugins: --signin refuse, --permission deny-once|deny-forever.
        engine::GameServices::Install(std::make_shared<engine::DesktopGameServices>(
            engine::DesktopGameServices::Options{.signsIn = cl.option("--signin") != "refuse"}));
        engine::AndroidBridge::Install(std::make_shared<engine::DesktopAndroidBridge>(
            engine::DesktopAndroidBridge::Options{.answer = engine::DesktopAndroidBridge::AnswerFromName(cl.option("--permission"))}));
        if (!cl.option("--promo-base").empty()) config::SetCrossPromotionBaseUrl(cl.option("--promo-base"));
        // --difficulty plays the whole run at one level and leaves the stored one as it is.
        if (const auto level = Difficulty::Parse(cl.option("--difficulty"))) Difficulty::SetOverride(level);
        // --challenge: the run was seeded with the challenge's seed (info.seed); its banner, race and ghost.
        GameContent::OpenChallenge(cl);
        GameContent::RegisterGame(engine, CityBlock::kShippedBlocks, GameContent::MatchSeconds(cl));
    };
    info.options = GameContent::CommandLineOptions();
    info.seed = [](const engine::CommandLine& cl) { return GameContent::ChallengeSeed(cl); };
    info.report = [](nlohmann::json& report) { GameContent::Report().WriteTo(report); };
    info.autopilot = [](bool matchAfterMatch) { return GameContent::MakeAutopilot(matchAfterMatch); };
    return engine::RunApp(argc, argv, info);
}
