/*
 * Keeps the registered sink in the current VideoContext, so registration follows whichever context
 * is current.
 */
#include "platform/video/PictureSink.h"

#include "platform/video/VideoContext.h"

namespace engine {

PictureSink* PictureSink::Current() { return VideoContext::Current().pictureSink; }
void PictureSink::SetCurrent(PictureSink* sink) { VideoContext::Current().pictureSink = sink; }

}  // namespace engine
