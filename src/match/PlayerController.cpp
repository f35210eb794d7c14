#include "match/PlayerController.h"

#include "match/AIPlayerMove.h"
#include "match/Controller.h"
#include "match/GlobalData.h"
#include "match/ItemController.h"
#include "match/PlayerMovement.h"
#include "match/PlayPageLabels.h"
#include "match/PlayerView.h"
#include "match/ScoreManager.h"
#include "match/SuckActivity.h"
#include "match/SuckItemView.h"
#include "match/Vect.h"
#include "match/Wait.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/store/Settings.h"
#include "services/SoundManager.h"

void PlayerController::Suck(engine::GameObject& item, PlayerView& absorber) {
    // Nothing is won once the clock has run out: the game-over page has shown the outcome.
    if (GlobalData::isGameOver) return;
    // One pull per thing: a second craft that fits over it waits until the first is done.
    if (item.GetComponent<SuckActivity>()) return;
    SuckActivity& activity = item.AddComponent<SuckActivity>();
    activity.playerView = &absorber;

    if (selfPlayer == &absorber && item.GetComponent<AIPlayerMove>()) {
        const bool first = ScoreManager::kills == 0;
        ++ScoreManager::kills;
        if (first) {
            StartRoutine(ShowFirstBlood());
            if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(sound->firstKill);
        }
        if (PlayPageLabels* page = PlayPageLabels::Current()) page->ShowKills(ScoreManager::kills);
        killed.Invoke(ScoreManager::kills);
    }
}

void PlayerController::CancelSuck(engine::GameObject& item) {
    SuckActivity* activity = item.GetComponent<SuckActivity>();
    if (!activity || activity->sucked) return;   // a committed pull always finishes
    if (activity->rb) activity->rb->useGravity = true;
    item.scene().Destroy(*activity);
}

void PlayerController::Sucked(PlayerView* absorber, SuckItemView* item) {
    if (!item) return;
    if (Controller* c = Controller::self.Get()) {
        if (ItemController* items = c->itemController.Get()) items->RemoveItem(item->gameObject());
    }
    // A pull that ends after the clock ran out takes the thing but scores nothing.
    if (absorber && !GlobalData::isGameOver) absorber->UpdateCircle(static_cast<float>(item->suckPoint));
    if (absorber) absorber->swallowed.Invoke(item->gameObject());
    if (absorber && selfPlayer && &item->gameObject() == &selfPlayer->gameObject()) selfSwallowed.Invoke(*absorber);

    if (absorber && selfPlayer == absorber) {
        if (SoundManager* sound = SoundManager::Instance.Get()) {
            switch (item->swallowSound) {
                case SwallowSound::Sheep: sound->PlaySound(sound->sheep); break;
                case SwallowSound::MaleScream: sound->PlaySound(sound->maleScream); break;
                case SwallowSound::FemaleScream: sound->PlaySound(sound->famaleScream); break;
                case SwallowSound::Silent: break;
            }
        }
    }
    // Every swallow refreshes the label, but only the own craft's points show.
    if (UIPlayerScore && selfPlayer) UIPlayerScore->text = "score : " + std::to_string(selfPlayer->score);
}

// ---- own craft ----

void PlayerController::Start() {
    // One tracked pointer: a second finger must not steal the steering.
    engine::Input::SetMultiTouchEnabled(false);
    AssignRandomSkins();
    AssignSkinToSelfPlayer();
    SetName(GetPlayerName());
}

bool PlayerController::Dress(PlayerView& craft, const std::string& skin) {
    const std::string path = "Characters/" + skin;
    if (!engine::Resources::Exists(path)) return false;
    engine::Transform* under = craft.head ? &craft.head->transform() : &craft.transform();
    engine::GameObject& model = engine::Resources::Load(path).Instantiate(under);
    model.transform().SetLocalScale(Vect::one);
    model.transform().SetLocalPosition(Vect::zero);
    model.transform().SetLocalEulerAngles(Vect::zero);
    model.SetActive(true);
    return true;
}

void PlayerController::AssignRandomSkins() {
    for (const engine::Ref<PlayerView>& entry : playerViews) {
        PlayerView* bot = entry.Get();
        if (!bot) continue;
        const std::string skin = "char" + std::to_string(engine::Random::Range(0, kBotSkinCount));
        if (!Dress(*bot, skin)) {
            engine::Log::Warning("bot " + bot->gameObject().name + ": no skin Characters/" + skin);
        }
    }
}

void PlayerController::AssignSkinToSelfPlayer() {
    PlayerView* craft = selfPlayer.Get();
    if (!craft) return;
    const std::string stored = engine::Settings::Get(SKIN_PREFAB_KEY, DEFAULT_SKIN);
    if (Dress(*craft, stored)) return;
    // A stored character that the game no longer ships (or a damaged value) would leave the craft
    // without a body; the skin every install owns stands in. The stored choice is left alone.
    engine::Log::Warning("own craft: no skin Characters/" + stored + ", wearing " + DEFAULT_SKIN);
    if (stored != DEFAULT_SKIN && Dress(*craft, DEFAULT_SKIN)) return;
    engine::Log::Error(std::string("own craft: the default skin Characters/") + DEFAULT_SKIN + " is missing");
}

std::string PlayerController::GetPlayerName() const { return engine::Settings::Get(PLAYER_NAME, "Player"); }

void PlayerController::SetName(const std::string& name) {
    if (selfPlayer) selfPlayer->name = name;
    if (playerNameText) playerNameText->text = name;
    if (placeHolder) placeHolder->text = name;
    engine::Settings::Set(PLAYER_NAME, name);
}

void PlayerController::RespawnSelfPlayer() {
    StartRoutine(Respawn());
}

engine::Routine PlayerController::Respawn() {
    // Meanwhile the swallowing bot pulls the craft in and switches it off.
    co_await Wait::one;
    PlayerView* craft = selfPlayer.Get();
    if (!craft) co_return;
    engine::GameObject& o = craft->gameObject();
    o.transform().SetParent(nullptr);
    if (SuckActivity* pull = o.GetComponent<SuckActivity>()) o.scene().Destroy(*pull);
    o.transform().SetPosition({kRespawnX, kRespawnY, kRespawnZ});
    o.transform().SetLocalScale(Vect::one);
    o.transform().SetLocalEulerAngles(Vect::zero);
    if (PlayerMovement* steering = o.GetComponent<PlayerMovement>()) steering->SetEnabled(true);
    if (engine::Rigidbody* body = o.GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    o.SetActive(true);
}

engine::Routine PlayerController::ShowFirstBlood() {
    engine::Ref<engine::GameObject> banner = firstBlood;
    if (banner) banner->SetActive(true);
    co_await Wait::one;
    if (banner) banner->SetActive(false);
}

// ---- bot names ----

void PlayerController::RefillAIPlayerName() {
    if (!aiPlayerName.empty()) return;
    ++nameRound_;
    for (const char* base : kAIPlayerNames) aiPlayerName.push_back(base + std::to_string(nameRound_));
}
