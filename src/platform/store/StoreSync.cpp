// The desktop's StoreSync: SQLite's full sync already put every commit on disk.
#include "platform/store/StoreSync.h"

namespace engine {

void StoreSync::Committed() {}

}  // namespace engine
