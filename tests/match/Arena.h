#pragma once
// Arena: a small play field for the match tests — a headless engine on the Bullet world stepped in
// 0.02 s frames (one physics step each), the Controller object with the three match controllers,
// and builders for crafts and field objects laid out like the scene's.
//
// A craft: root on layer 9 with PlayerView, SuckItemView and one trigger sphere (radius 1, so a
// footprint 2 units wide at scale 1) that is both its trigger volume and `sphereCollider`; a
// "Head" child one unit up, a "Name" child and a kinematic body. A field object: layer 10, a box collider, a
// SuckItemView, no body.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "content/GameContent.h"
#include "match/Controller.h"
#include "match/GameplayController.h"
#include "match/GlobalData.h"
#include "match/ItemController.h"
#include "match/LAYERS.h"
#include "match/PlayerController.h"
#include "match/PlayerView.h"
#include "match/ScoreManager.h"
#include "match/SuckActivity.h"
#include "match/SuckItemView.h"
#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

class Arena : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;   // one frame = one physics step

    Arena() {
        // The game's statics outlive an engine: every test starts from a fresh run's values.
        engine::Log::SetEcho(false);
        engine.SetPhysics(std::make_unique<engine::BulletPhysicsWorld>());

        engine::GameObject& root = scene().CreateObject("Controller");
        controller = &root.AddComponent<Controller>();
        players = &root.AddComponent<PlayerController>();
        items = &root.AddComponent<ItemController>();
        gameplay = &root.AddComponent<GameplayController>();
        controller->playerController = players;
        controller->itemController = items;
        controller->gameplayController = gameplay;
    }

    engine::Scene& scene() { return engine.scene(); }

    /// A craft at `position` with uniform `scale`, worth `points` when swallowed.
    PlayerView& Craft(const std::string& name, engine::Vec3 position, float scale = 1, int points = 1) {
        engine::GameObject& root = scene().CreateObject(name);
        root.layer = LAYERS::PLATFORM_LAYER;
        root.transform().SetPosition(position);
        root.transform().SetLocalScale(engine::Vec3(scale));
        engine::GameObject& head = scene().CreateObject("Head", &root.transform());
        head.transform().SetLocalPosition({0, 1, 0});
        engine::GameObject& label = scene().CreateObject("Name", &root.transform());
        auto& view = root.AddComponent<PlayerView>();
        root.AddComponent<SuckItemView>().suckPoint = points;
        auto& footprint = root.AddComponent<engine::SphereCollider>();
        footprint.radius = 1;
        footprint.isTrigger = true;
        root.AddComponent<engine::Rigidbody>().isKinematic = true;   // crafts move by their transform
        view.name = name;
        view.head = &head;
        view.playerName = &label;
        view.sphereCollider = &footprint;
        return view;
    }

    /// A field object: a box of `size` centred at `position`, worth `points`.
    engine::GameObject& Thing(const std::string& name, engine::Vec3 position, engine::Vec3 size = {0.5f, 0.5f, 0.5f},
                              int points = 1) {
        engine::GameObject& o = scene().CreateObject(name);
        o.layer = LAYERS::RUBY_LAYER;
        o.transform().SetPosition(position);
        o.AddComponent<engine::BoxCollider>().size = size;
        o.AddComponent<SuckItemView>().suckPoint = points;
        return o;
    }

    static SuckActivity* Pull(engine::GameObject& o) { return o.GetComponent<SuckActivity>(); }
    static bool Lists(const PlayerView& craft, const engine::GameObject& o) {
        for (auto& c : craft.itemList) {
            if (c && &c->gameObject() == &o) return true;
        }
        return false;
    }

    void Frames(int n) { engine.Run(n, kDt); }

    engine::Engine engine;
    Controller* controller = nullptr;
    PlayerController* players = nullptr;
    ItemController* items = nullptr;
    GameplayController* gameplay = nullptr;
};
