// The browser's StoreSync: asks the page to copy the in-memory file system into IndexedDB. The page
// runs one copy at a time and, when commits come during one, one more after it, so the last commit
// always reaches IndexedDB (web/index.html, beamupSyncFs).
#include "platform/store/StoreSync.h"

#include <emscripten.h>

namespace engine {

namespace {

// clang-format off
EM_JS(void, beamup_sync_fs, (), {
    if (Module.beamupSyncFs) Module.beamupSyncFs();
});
// clang-format on

}  // namespace

void StoreSync::Committed() { beamup_sync_fs(); }

}  // namespace engine
