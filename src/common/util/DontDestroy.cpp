#include "common/util/DontDestroy.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

engine::PerRun<engine::Ref<DontDestroy>> DontDestroy::Instance;

void DontDestroy::Awake() {
    if (Instance && Instance.Get() != this) {
        gameObject().scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    // Only a root is kept across a load; a child goes with its parent's tree. Keeping the whole
    // parent tree instead was rejected: it would silently keep a page or canvas alive too.
    if (gameObject().transform().parent()) {
        engine::Log::Warning("DontDestroy on '" + name() + "' keeps nothing: only a root object survives scene loads");
    }
    gameObject().MarkDontDestroyOnLoad();
}
