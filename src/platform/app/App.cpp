#include "platform/app/App.h"

namespace engine {
int RunApp(int, char**) { return 0; }
}  // namespace engine
