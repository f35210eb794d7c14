#pragma once
// Singleton<T>: lazy access to the one behaviour of type T in the loaded scene.
//
//   class Hud : public Singleton<Hud> { ... };
//   if (Hud* hud = Hud::Instance()) hud->Refresh();
//
// The instance is found on first use and remembered in a Ref, so it reads empty once its object is
// destroyed (a scene reload) and the next read searches again. While no instance exists every read
// searches and logs; callers must tolerate nullptr.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

template <class T>
class Singleton : public engine::Behaviour {
public:
    /// The first active T of the loaded scene (remembered while it lives), or nullptr with an error
    /// logged. Valid for the current frame; keep a Ref to hold it longer.
    static T* Instance() {
        if (!instance) {
            engine::Scene* scene = engine::Scene::Current();
            instance = scene ? scene->FindObjectOfType<T>() : nullptr;
        }
        if (!instance) {
            engine::Log::Error("An instance of " + TypeName() + " is needed in the scene, but there is none.");
            return nullptr;
        }
        return instance.Get();
    }

protected:
    static inline engine::PerRun<engine::Ref<T>> instance;   ///< one per T; survives scene reloads, reads empty once destroyed

private:
    /// The readable name of T ("Hud", "ns::Panel<int>"), for the log line.
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                    std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }
};
