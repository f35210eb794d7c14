/*
 * While the own craft is active, each frame compares every listed rival with it and recolours the
 * rival's tag and ring. The same loop notes whether an active rival is prey; that note, the
 * call-outs and the play flag then decide the banner. Only announced_ carries over between frames.
 */
#include "match/ThreatMarks.h"

#include "match/GlobalData.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "platform/scene/GameObject.h"

ThreatMarks::Threat ThreatMarks::Classify(const PlayerView& self, const PlayerView& rival) {
    if (&self == &rival || !self.sphereCollider || !rival.sphereCollider) return Threat::Even;
    // Asked from the rival's side first, so Danger wins should both tests pass.
    if (rival.IsOtherPlayer(*self.sphereCollider)) return Threat::Danger;
    if (self.IsOtherPlayer(*rival.sphereCollider)) return Threat::Prey;
    return Threat::Even;
}

engine::Color ThreatMarks::ColorOf(Threat threat) const {
    switch (threat) {
        case Threat::Danger: return dangerColor;
        case Threat::Prey: return preyColor;
        case Threat::Even: break;
    }
    return evenColor;
}

void ThreatMarks::LateUpdate() {
    const PlayerView* self = players ? players->selfPlayer.Get() : nullptr;
    if (!self) return;
    // While the own craft is away (swallowed, not back yet) the marks keep what they last said.
    if (!self->gameObject().activeInHierarchy()) return;
    bool prey = false;
    for (const Mark& mark : marks) {
        const PlayerView* rival = mark.craft.Get();
        if (!rival) continue;
        const Threat threat = Classify(*self, *rival);
        if (mark.tag) mark.tag->color = ColorOf(threat);
        if (engine::SpriteRenderer* ring = mark.ring.Get()) {
            ring->SetEnabled(threat != Threat::Even);
            ring->color = ColorOf(threat);
            // The colour is assigned afresh just above, so the factor never compounds: alpha 1
            // gives 0.7 every frame.
            ring->color.a *= ringAlpha;
        }
        prey = prey || (threat == Threat::Prey && rival->gameObject().activeInHierarchy());
    }
    bool laneBusy = false;
    for (const engine::Ref<engine::GameObject>& mate : laneMates) laneBusy = laneBusy || (mate && mate->activeInHierarchy());
    // A busy lane leaves announced_ false, so the banner is tried again next frame.
    if (prey && !announced_ && !laneBusy && GlobalData::isInGamePlay) {
        announced_ = true;
        if (canEat) canEat->Show();
    }
}
