#pragma once
// GlesContextInfo: what the current OpenGL ES context says of itself — the window checks the version
// it was given (some drivers hand out an older context than asked for) and logs the rest. Only the
// renderer speaks GL; the window asks through this.

#include <string>

namespace engine {

struct GlesContextInfo {
    std::string version;    ///< GL_VERSION as the driver gives it ("OpenGL ES 3.2 Mesa …"); empty: none
    std::string renderer;   ///< GL_RENDERER ("llvmpipe …")
    int major = 0;          ///< the ES major version read from `version`; 0 when it is not an ES context
    int samples = 0;        ///< multisample count of the default framebuffer

    /// Reads the context current on this thread (call with one current).
    static GlesContextInfo Query();
};

}  // namespace engine
