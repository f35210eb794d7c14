#pragma once
// PlayPageLabels: what the match writes on the play page above it — the clock and the kills. The
// play page implements it and registers while it lives (interface/UIGamePlay); the match asks for
// the current one and writes through it, so it needs nothing of the interface. The clock waits
// while there is none.
//
//   if (PlayPageLabels* page = PlayPageLabels::Current()) page->ShowKills(ScoreManager::kills);

#include <string>

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"

class PlayPageLabels {
public:
    /// The play page's clock label shows `text` ("1:59").
    virtual void ShowTime(const std::string& text) = 0;
    /// The play page's kills label shows `kills`.
    virtual void ShowKills(int kills) = 0;

    /// The registered play page; nullptr while none lives. Valid for the current frame.
    static PlayPageLabels* Current() { return owner_ ? static_cast<PlayPageLabels*>(labels_) : nullptr; }
    /// Registers `labels`, living as long as the behaviour `owner` (usually the same object).
    static void Register(engine::Behaviour& owner, PlayPageLabels& labels) {
        owner_ = &owner;
        labels_ = &labels;
    }

protected:
    ~PlayPageLabels() = default;

private:
    static inline engine::PerRun<engine::Ref<engine::Behaviour>> owner_;
    static inline engine::PerRun<PlayPageLabels*> labels_{nullptr};   // read only while owner_ lives
};
