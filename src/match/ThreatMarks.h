#pragma once
// ThreatMarks: what each rival means to the own craft, shown on the rival: its name tag turns red
// while it can swallow the own craft, green while the own craft can swallow it, and white while
// neither can (one size); a ring of the same colour lies round its footprint except when neither.
// The first time in a match that the own craft can swallow a rival, `canEat` says so, once (as
// soon as no call-out sharing its place shows).
//
// The marks follow the absorption rule itself (PlayerView::IsOtherPlayer, the size half of the
// footprint test), read every frame after the crafts have grown, so they change the moment a
// craft grows or respawns small.
//
//   auto& marks = hub.AddComponent<ThreatMarks>();
//   marks.players = &players;
//   marks.marks.push_back({&bot, &botTag, &botThreatRing});
//   marks.canEat = &canEatBanner;

#include <vector>

#include "match/FeedbackBanner.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Behaviour.h"

class PlayerController;
class PlayerView;

class ThreatMarks : public engine::Behaviour {
public:
    /// What a rival is to the own craft.
    enum class Threat {
        Even,     ///< one size: neither can swallow the other
        Danger,   ///< bigger: it can swallow the own craft
        Prey,     ///< smaller: the own craft can swallow it
    };
    /// One rival and the things that show its threat.
    struct Mark {
        engine::Ref<PlayerView> craft;
        engine::Ref<engine::TextMesh> tag;          ///< its name tag, tinted
        engine::Ref<engine::SpriteRenderer> ring;   ///< a ring round its footprint; may be empty
    };

    engine::Ref<PlayerController> players;   ///< the own craft (selfPlayer)
    std::vector<Mark> marks;
    engine::Ref<FeedbackBanner> canEat;      ///< "YOU CAN EAT RIVALS NOW", shown once a match
    /// Call-outs that share canEat's place: the announcement waits while any of them shows.
    std::vector<engine::Ref<engine::GameObject>> laneMates;
    engine::Color dangerColor{1.0f, 0.3f, 0.28f, 1};
    engine::Color preyColor{0.4f, 1.0f, 0.5f, 1};
    engine::Color evenColor = engine::Color::White();
    /// The ring's opacity: a grown craft's ring is wide, and the ground under it should still read.
    float ringAlpha = 0.7f;

    /// What `rival` is to `self` by the absorption rule: Danger when `rival` may swallow `self`,
    /// Prey when `self` may swallow `rival`, Even otherwise (also without a footprint to test).
    static Threat Classify(const PlayerView& self, const PlayerView& rival);
    /// The colour a tag shows for `threat`.
    engine::Color ColorOf(Threat threat) const;
    /// True once `canEat` has been shown in this match.
    bool announced() const { return announced_; }

protected:
    void LateUpdate() override;

private:
    bool announced_ = false;
};
