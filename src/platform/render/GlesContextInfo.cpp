/*
 * Reads the version, renderer name and sample count of the current GL context; a string the driver
 * withholds stays empty.
 */
#include "platform/render/GlesContextInfo.h"

#include <GLES3/gl3.h>

#include <cstdlib>
#include <cstring>

namespace engine {

GlesContextInfo GlesContextInfo::Query() {
    GlesContextInfo info;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (version) info.version = version;
    if (renderer) info.renderer = renderer;
    // "OpenGL ES 3.2" gives 3: atoi starts after the ten-character prefix and stops at the dot.
    if (version && std::strncmp(version, "OpenGL ES ", 10) == 0) info.major = std::atoi(version + 10);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    info.samples = samples;
    return info;
}

}  // namespace engine
