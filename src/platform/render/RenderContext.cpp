/*
 * Answers RenderSettings::Current() with the settings held in the current RenderContext.
 */
#include "platform/render/RenderContext.h"

namespace engine {

RenderSettings& RenderSettings::Current() { return RenderContext::Current().settings; }

}  // namespace engine
