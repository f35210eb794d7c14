#pragma once
// A headless engine with the Bullet world installed, builders for the shapes the tests place, and
// TriggerProbe, a behaviour that records the stays and leaves its object's triggers receive.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BulletPhysicsWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerReceiver.h"
#include "platform/app/Engine.h"

/// Records "stay:<other object>" and "leave:<other object>" per callback; `onStay` / `onLeave`
/// let a test act from inside the callback.
struct TriggerProbe : engine::Behaviour, engine::TriggerReceiver {
    std::vector<std::string> log;
    std::function<void(engine::Collider&)> onStay, onLeave;

    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
    void OnTriggerStay(engine::Collider& other) override {
        log.push_back("stay:" + other.gameObject().name);
        if (onStay) onStay(other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        log.push_back("leave:" + other.gameObject().name);
        if (onLeave) onLeave(other);
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;   // one frame = exactly one fixed step

    PhysicsFixture() {
        engine::Physics::ResetToDefaults();
        auto w = std::make_unique<engine::BulletPhysicsWorld>();
        world = w.get();
        e.SetPhysics(std::move(w));
    }
    ~PhysicsFixture() override { engine::Physics::ResetToDefaults(); }

    engine::Scene& scene() { return e.scene(); }
    void Steps(int n) { e.Run(n, kStep); }

    engine::GameObject& Object(const std::string& name, engine::Vec3 at, int layer = 0) {
        engine::GameObject& o = scene().CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(at);
        return o;
    }
    engine::BoxCollider& Box(const std::string& name, engine::Vec3 at, engine::Vec3 size = {1, 1, 1}, int layer = 0) {
        auto& box = Object(name, at, layer).AddComponent<engine::BoxCollider>();
        box.size = size;
        return box;
    }
    engine::SphereCollider& Sphere(const std::string& name, engine::Vec3 at, float radius, int layer = 0) {
        auto& s = Object(name, at, layer).AddComponent<engine::SphereCollider>();
        s.radius = radius;
        return s;
    }
    /// A trigger sphere with a probe on its object, like a craft's volume.
    TriggerProbe& Zone(const std::string& name, engine::Vec3 at, float radius, int layer = 0) {
        engine::SphereCollider& s = Sphere(name, at, radius, layer);
        s.isTrigger = true;
        return s.gameObject().AddComponent<TriggerProbe>();
    }
    /// A large static box whose top face is at y = 0.
    engine::BoxCollider& Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

    engine::Engine e;
    engine::BulletPhysicsWorld* world = nullptr;
};
