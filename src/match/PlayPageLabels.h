#pragma once
// PlayPageLabels: what the match writes on the play page above it — the clock and the kills. The
// play page implements it and registers while it lives (interface/UIGamePlay); the match asks for
// the current one and writes through it, so it needs nothing of the interface. The clock waits
// while there is none.
//
//   if (PlayPageLabels* page = PlayPageLabels::Current()) page->ShowKills(ScoreManager::kills);

#include <string>

#include "common/util/Provided.h"

class PlayPageLabels : public Provided<PlayPageLabels> {
public:
    /// The play page's clock label shows `text` ("1:59").
    virtual void ShowTime(const std::string& text) = 0;
    /// The play page's kills label shows `kills`.
    virtual void ShowKills(int kills) = 0;

protected:
    ~PlayPageLabels() = default;
};
