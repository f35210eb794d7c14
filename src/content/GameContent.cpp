#include "content/GameContent.h"

#include <memory>

#include "config/SettingsKeys.h"
#include "content/Autopilot.h"
#include "content/Characters.h"
#include "content/Difficulty.h"
#include "content/EconomyRig.h"
#include "content/GameScene.h"
#include "content/ServicesRig.h"
#include "economy/AdService.h"
#include "economy/IncentiveService.h"
#include "economy/PurchaseManager.h"
#include "economy/StoreManager.h"
#include "economy/UICharacterGift.h"
#include "economy/UIFreeGift.h"
#include "economy/UIGamePlayCurrency.h"
#include "economy/UIPurchase.h"
#include "economy/UIPurchasePageCurrency.h"
#include "interface/IncentivePopUp.h"
#include "interface/Navigation.h"
#include "interface/PopUp.h"
#include "interface/UI.h"
#include "interface/UIGameInfo.h"
#include "interface/UIGameOver.h"
#include "interface/UIGamePlay.h"
#include "interface/UIMenu.h"
#include "interface/util/DontDestroy.h"
#include "match/CameraController.h"
#include "match/Controller.h"
#include "match/GameManager.h"
#include "match/GlobalData.h"
#include "match/PlayField.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "match/ScoreManager.h"
#include "match/UIGameOverScore.h"
#include "match/UIGamePlayScore.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "services/CrossPromotion.h"
#include "services/CrossPromotionHttpService.h"
#include "services/NativeActivity.h"
#include "services/PushNotification.h"
#include "services/RateService.h"
#include "services/SocialService.h"
#include "services/SoundManager.h"
#include "services/UISound.h"
#include "platform/scene/Scene.h"
#include "platform/store/Settings.h"

void GameContent::RegisterGame(engine::Engine& engine, int blocks) {
    engine.SetPhysics(std::make_unique<engine::BulletPhysicsWorld>());
    Characters::Register();
    engine::Scene::RegisterScene(GameScene::kIndex, [blocks](engine::Scene& scene) { GameScene::Build(scene, blocks); });
    engine.scene().LoadSceneNow(GameScene::kIndex);
}

void GameContent::ResetRun() {
    // match
    GlobalData::isInGamePlay = GlobalData::isGameOver = GlobalData::isToMove = GlobalData::isReviveTaken = false;
    ScoreManager::ResetScore();
    PlayField::Clear();
    GameManager::Instance = {};
    ScoreManager::Instance = {};
    Controller::self = {};
    CameraController::mainCam = {};
    UIGamePlayScore::Instance = {};
    UIGameOverScore::Instance = {};
    Difficulty::SetOverride(std::nullopt);
    Difficulty::played = 0;

    // interface
    UI::Instance = {};
    Navigation::Instance = {};
    PopUp::Instance = {};
    IncentivePopUp::Instance = {};
    UIGameInfo::Instance = {};
    UIGamePlay::Instance = {};
    UIGameOver::Instance = {};
    UIMenu::Instance = {};
    DontDestroy::Instance = {};

    // economy
    StoreManager::instance = {};
    StoreManager::OnPurchaseComplete.Clear();
    StoreManager::OnStoreInitialized.Clear();
    PurchaseManager::Instance = {};
    PurchaseManager::OnSelectItem.Clear();
    IncentiveService::Instance = {};
    AdService::Instance = {};
    UICharacterGift::Instance = {};
    UIFreeGift::Instance = {};
    UIPurchase::Instance = {};
    UIPurchasePageCurrency::Instance = {};
    UIGamePlayCurrency::Instance = {};
    EconomyRig::ResetRun();

    // services
    CrossPromotion::Instance = {};
    CrossPromotion::isThumbnailClicked = CrossPromotion::isThumbnailShown = false;
    CrossPromotion::playbackDir.clear();
    CrossPromotionHttpService::host = {};
    NativeActivity::Instance = {};
    PushNotification::Instance = {};
    RateService::Instance = {};
    SocialService::Instance = {};
    SoundManager::Instance = {};
    SoundManager::isSound = true;
    UISound::Instance = {};
    ServicesRig::ResetRun();
}

MatchReport GameContent::Report() {
    MatchReport report;
    report.matchScore = ScoreManager::score;
    report.kills = ScoreManager::kills;
    report.coins = engine::Settings::Get(SettingsKeys::VIRTUAL_CURRENCY);
    report.difficulty = Difficulty::played;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return report;
    Controller* c = Controller::self.Get();
    PlayerController* players = c ? c->playerController.Get() : nullptr;
    // Creation order: the scene builds the own craft first, then the roster.
    for (PlayerView* craft : scene->FindObjectsOfType<PlayerView>(true)) {
        report.crafts.push_back({craft->name, craft->score, craft->transform().localScale().x,
                                 players && players->selfPlayer == craft});
    }
    return report;
}

std::vector<engine::CommandLineOption> GameContent::CommandLineOptions() {
    const auto webAddress = [](const std::string& v) { return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0; };
    return {
        {.name = "--ads", .values = {"fill", "nofill"}, .defaultValue = "fill",
         .help = "the demo advert network fills every request, or none"},
        {.name = "--signin", .values = {"ok", "refuse"}, .defaultValue = "ok",
         .help = "the local game services accept or refuse sign-in"},
        {.name = "--permission", .values = {"grant", "deny-once", "deny-forever"}, .defaultValue = "grant",
         .help = "answer to the storage permission request"},
        {.name = "--promo-base", .valueName = "URL", .help = "address of the cross-promotion service", .check = webAddress,
         .expected = "an http:// or https:// address"},
        {.name = "--difficulty", .valueName = "LEVEL",
         .help = "play this run at a level from 0 (a fresh install's) to 9, or top, leaving the stored level alone",
         .check = [](const std::string& v) { return Difficulty::Parse(v).has_value(); },
         .expected = "a whole number from 0 to 9, or top"},
    };
}

engine::AutopilotStep GameContent::MakeAutopilot(bool matchAfterMatch) {
    Autopilot::Tuning tuning;
    tuning.matchAfterMatch = matchAfterMatch;
    auto pilot = std::make_shared<Autopilot>(tuning);
    return [pilot](engine::Engine& engine, engine::ScriptedInput& input) { return pilot->Step(engine, input); };
}
