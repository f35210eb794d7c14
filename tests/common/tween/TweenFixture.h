#pragma once
// Shared by the tween tests: a headless engine stepped at a steady 0.25 s a frame and a host
// behaviour that starts a routine inside a frame's Update, as game code does.

#include <gtest/gtest.h>

#include <ostream>

#include "platform/scene/Behaviour.h"
#include "platform/app/Engine.h"
#include "platform/core/Math.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm
namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

/// Starts `pending` in its next Update and keeps the handle.
struct TweenHost : engine::Behaviour {
    engine::Routine pending;
    engine::RoutineHandle started;

protected:
    void Update() override {
        if (pending.valid()) started = StartRoutine(std::move(pending));
    }
};

class TweenTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.25f;

    engine::Engine engine;
    engine::GameObject& hostObject = engine.scene().CreateObject("Host");
    TweenHost& host = hostObject.AddComponent<TweenHost>();

    engine::GameObject& Create(const char* name) { return engine.scene().CreateObject(name); }
    /// Runs one frame in whose Update `routine` starts; returns its handle.
    engine::RoutineHandle StartInFrame(engine::Routine routine) {
        host.pending = std::move(routine);
        engine.Frame(kDt);
        return host.started;
    }
    void Frame() { engine.Frame(kDt); }
};
