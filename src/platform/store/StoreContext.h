#pragma once
// StoreContext: the store layer's state — the settings store behind Settings. One per Engine (see
// core/LayerContext.h): a new engine's store holds nothing and keeps writes in memory until the
// app opens a file.

#include "platform/core/LayerContext.h"
#include "platform/store/SettingsStore.h"

namespace engine {

struct StoreContext : LayerContext<StoreContext> {
    SettingsStore settings;
};

}  // namespace engine
