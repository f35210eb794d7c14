#include "match/ScoreManager.h"

#include <climits>

#include "match/CONSTANT.h"
#include "match/PV.h"
#include "match/UIGamePlayScore.h"
#include "platform/store/Settings.h"
#include "services/SocialService.h"

void ScoreManager::IncreaseScore(int s) {
    // Saturate rather than wrap: a wrapped score would read as a huge loss and never beat the best.
    const long long sum = static_cast<long long>(score) + s;
    score = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
    // Achievements unlock on exact scores, so every change of the score is a chance to land on one.
    if (SocialService* social = SocialService::Instance.Get()) social->UnlockAchievement();

    engine::ui::Text* label = UIGamePlayScore::UpdateCurrentScore(score);
    if (!label) return;
    // Two pops on one label would fight over its scale every frame; the newest gain wins instead.
    labelPop_.Kill();
    engine::Ref<engine::GameObject> labelObject(&label->gameObject());
    labelPop_ = engine::Tween::Scale(labelObject, PV::onePointTwo, 0.1f);
    labelPop_.OnComplete([labelObject] { labelPop_ = engine::Tween::Scale(labelObject, PV::one, 0.1f); });
}

void ScoreManager::SetBestScore(const std::function<void(bool)>& isToCelebrate) {
    if (GetBestScore() >= score) return;
    SocialService::SetScore(score);
    engine::Settings::Set(CONSTANT::BEST_SCORE_KEY, score);
    if (score > 5) {
        OnNewHighScore.Invoke();
        if (isToCelebrate) isToCelebrate(true);
    }
}

int ScoreManager::GetBestScore() { return engine::Settings::Get(CONSTANT::BEST_SCORE_KEY); }
