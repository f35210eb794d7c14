#include "platform/video/PictureSink.h"

namespace engine {

namespace {
PictureSink* g_sink = nullptr;
}

PictureSink* PictureSink::Current() { return g_sink; }
void PictureSink::SetCurrent(PictureSink* sink) { g_sink = sink; }

}  // namespace engine
