/*
 * Steers one match through scripted input, leaving the menus and the end of the game to an
 * Autopilot. Step runs once a frame: it hands the frame to the pilot until the match is running,
 * then takes over with timers in game time. At the hand-over Survey lists the candidate things
 * once; from then on Look turns that list into a direction now and then, and Drag turns the
 * direction into pointer or stick input. Lapses interrupt both, and lastPoint_ has to follow each
 * press and move so that Drag measures from where the finger really is.
 */
#include "content/Rookie.h"

#include <algorithm>
#include <cmath>

#include "content/FieldObjects.h"
#include "match/Controller.h"
#include "match/GlobalData.h"
#include "match/LAYERS.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "match/SuckItemView.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kDegToRad = 3.14159265f / 180;

Vec2 Ground(const Vec3& p) { return {p.x, p.z}; }

// Follows the references from the controller to the player's craft and gives nullptr if a link is
// gone, so callers must test the result.
PlayerView* OwnCraft() {
    Controller* c = Controller::self.Get();
    PlayerController* players = c ? c->playerController.Get() : nullptr;
    return players ? players->selfPlayer.Get() : nullptr;
}

}  // namespace

Rookie::Rookie(uint64_t seed) : state_(seed) {}

float Rookie::Draw(float lo, float hi) {
    // splitmix64: a stream of its own, so the rookie's draws leave the match's generator alone.
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the fraction stays below 1: half of the range,
    // 8388608, drawn for 4 to 8 gives 6.
    return lo + (hi - lo) * static_cast<float>(z >> 40) / 16777216.0f;
}

bool Rookie::Step(engine::Engine& engine, engine::ScriptedInput& input) {
    if (pilot_.phase() != Autopilot::Phase::Running || GlobalData::isGameOver) {
        running_ = false;
        const bool on = pilot_.Step(engine, input);
        // The pilot has pressed the pad's centre: the match is the rookie's from the next frame.
        if (pilot_.phase() == Autopilot::Phase::Running) {
            running_ = true;
            Survey();
            const double now = engine::Time::time();
            // Due at once, so the first look comes on the next Step.
            nextLook_ = now;
            nextLapse_ = now + Draw(kLapseEveryMin, kLapseEveryMax);
            lapsing_ = false;
            lastPoint_ = pilot_.padCentre();
        }
        return on;
    }

    const double now = engine::Time::time();
    if (lapsing_) {
        if (now < lapseEnds_) return true;
        lapsing_ = false;
        input.Press(pilot_.padCentre());   // back on the pad; the drag follows on the next frame
        lastPoint_ = pilot_.padCentre();
        // Counted from the end of the lapse, so its length never eats into the steering time.
        nextLapse_ = now + Draw(kLapseEveryMin, kLapseEveryMax);
        return true;
    }
    if (now >= nextLapse_) {
        lapsing_ = true;
        lapseEnds_ = now + Draw(kLapseLengthMin, kLapseLengthMax);
        if (pilot_.padReach() > 0) {
            input.Release();
        } else {
            input.SetStick({0, 0});
        }
        return true;
    }
    if (now >= nextLook_) {
        // Counted from now, not from the missed time, so a lapse is followed by one look rather
        // than a burst.
        nextLook_ = now + kReactionSeconds;
        PlayerView* self = OwnCraft();
        if (self && self->gameObject().activeSelf()) Look(*self);
    }
    Drag(input);
    return true;
}

// Things that appear later are not listed; Look rechecks that each one is still alive and active.
void Rookie::Survey() {
    things_.clear();
    target_.Reset();
    direction_ = Vec3(0);
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    for (SuckItemView* worth : scene->FindObjectsOfType<SuckItemView>(true)) {
        engine::GameObject& o = worth->gameObject();
        if (o.layer != LAYERS::RUBY_LAYER) continue;   // things only: a rookie never goes for a craft
        const engine::Collider* box = o.GetComponent<engine::Collider>();
        if (!box) continue;
        const engine::Bounds b = box->bounds();
        // Height is ignored: a box 2 wide, 5 high and 3 deep has span 3.
        things_.push_back({&o, std::max(b.size.x, b.size.z)});
    }
}

void Rookie::Look(const PlayerView& self) {
    const engine::Camera* eye = engine::Camera::main();
    if (!eye) return;
    const engine::Rect view = eye->pixelRect();
    const Vec2 at = Ground(self.transform().position());
    const Vec3 forward = self.transform().forward();
    const Vec2 heading = glm::length(Ground(forward)) > 1e-4f ? glm::normalize(Ground(forward)) : Vec2(0, 1);
    const float fits = FieldObjects::FootprintAt(self.transform().localScale().x);
    const float ahead = std::cos(kFrontDegrees * kDegToRad);

    engine::GameObject* nearestAhead = nullptr;
    engine::GameObject* nearest = nullptr;
    float bestAhead = 0, best = 0;
    for (const Thing& t : things_) {
        engine::GameObject* o = t.object.Get();
        if (!o || !o->activeInHierarchy() || t.span >= fits) continue;
        const Vec3 p = o->transform().position();
        const Vec3 px = eye->WorldToScreenPoint(p);
        // A point behind the camera can still project inside the view, hence the depth test.
        if (px.z <= 0 || !view.Contains({px.x, px.y})) continue;
        const Vec2 to = Ground(p) - at;
        const float d = glm::length(to);
        if (!nearest || d < best) {
            nearest = o;
            best = d;
        }
        // The distance test comes first to avoid dividing by zero. The cosine of 60° is 0.5, so a
        // dot product of 0.5 or more counts as ahead.
        const bool inFront = d < 1e-4f || glm::dot(to / d, heading) >= ahead;
        if (inFront && (!nearestAhead || d < bestAhead)) {
            nearestAhead = o;
            bestAhead = d;
        }
    }
    // A thing 10 m ahead wins over one 2 m behind.
    engine::GameObject* choice = nearestAhead ? nearestAhead : nearest;
    target_ = choice;
    if (!choice) return;   // nothing on screen fits: the direction stays
    const Vec2 to = Ground(choice->transform().position()) - at;
    if (glm::length(to) < 1e-4f) return;
    const Vec2 aim = glm::normalize(to);
    const float error = Draw(-kAimErrorDegrees, kAimErrorDegrees) * kDegToRad;
    const float c = std::cos(error), s = std::sin(error);
    // A rotation keeps the length at 1: aim (0, 1) with an error of 20° becomes about (-0.34,
    // 0.94).
    direction_ = Vec3(aim.x * c - aim.y * s, 0, aim.x * s + aim.y * c);
}

void Rookie::Drag(engine::ScriptedInput& input) {
    const float reach = pilot_.padReach();
    if (reach <= 0) {
        input.SetStick({direction_.x, direction_.z});
        return;
    }
    const Vec2 point = pilot_.padCentre() + Vec2(direction_.x, direction_.z) * reach;
    // lastPoint_ changes only when a move is sent, so small shifts add up until they reach 1.
    if (glm::distance(point, lastPoint_) >= 1.0f) {
        input.Move(point);
        lastPoint_ = point;
    }
}
