/*
 * Lets the scene be drawn outside the window's buffer, with several samples a pixel, at a smaller
 * size, or both, and then brings it there. Begin settles the frame's route and binds its target;
 * End resolves the samples, then stretches a smaller scene over the window with a textured
 * triangle. Buffers are kept between frames and remade when their size, format or need for depth
 * changes. A refusal sets a flag that later frames read, so they take a simpler route instead of
 * trying again. End acts on the sizes and route Begin stored, so the two must be called in pairs
 * around the drawing.
 */
#include "platform/render/gles/SceneTarget.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gles/GlShader.h"

namespace engine::gles {

namespace {

// The window's colour format: resolving a multisampled buffer into another needs the exact same
// format on both sides, and the window is where the picture ends.
GLenum WindowColorFormat() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A query that fails leaves its variable untouched, so these defaults then lead to GL_RGB8.
    GLint r = 8, g = 8, b = 8, a = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, &r);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE, &g);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, &b);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &a);
    if (r == 8 && g == 8 && b == 8 && a == 0) return GL_RGB8;
    if (r == 5 && g == 6 && b == 5) return GL_RGB565;
    if (r == 10 && g == 10 && b == 10) return GL_RGB10_A2;
    return GL_RGBA8;
}

// A triangle over the whole window (from the vertex's number alone) showing the small scene.
constexpr const char* kUpVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kUpFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uScene;
in vec2 vUv;
out vec4 outColor;
void main() { outColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

GLuint Storage(GLsizei samples, GLenum format, int width, int height) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
    return rb;
}

// Stale errors, logged where they happened, must not read as the next call's (bounded: a lost
// context may keep answering with errors).
void ForgetErrors() {
    // Each call clears one recorded error, hence the loop until none is left.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

void SceneTarget::Free(Buffer& b) {
    if (b.fbo) glDeleteFramebuffers(1, &b.fbo);
    if (b.color) glDeleteRenderbuffers(1, &b.color);
    if (b.depth) glDeleteRenderbuffers(1, &b.depth);
    if (b.texture) glDeleteTextures(1, &b.texture);
    // Zeroed names make a second Free harmless, and the zero fbo tells the Prepare methods to
    // build anew.
    b = Buffer();
}

bool SceneTarget::Make(Buffer& b, GLsizei samples, GLenum format, int width, int height, bool depth) {
    // The glGetError below must speak for this method's calls alone, or an old error would condemn
    // a good buffer.
    ForgetErrors();
    if (samples > 1) {
        b.color = Storage(samples, format, width, height);
    } else {
        // Without multisampling the colour goes into a texture, because End's triangle has to
        // sample it. Linear filtering smooths the enlargement, and clamping keeps the borders from
        // blending with the opposite edge.
        glGenTextures(1, &b.texture);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Depth takes the same sample count as the colour: a framebuffer with differing counts is
    // incomplete.
    if (depth) b.depth = Storage(samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &b.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, b.fbo);
    if (b.texture) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, b.texture, 0);
    } else {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.color);
    }
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, b.depth);
    // Both tests are needed: completeness covers how the attachments fit together, while the error
    // flag also catches a failed call such as an allocation that ran out of memory.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Free(b);
        return false;
    }
    b.width = width;
    b.height = height;
    b.format = format;
    // Restarts the count of checked frames that End works off; both buffers share it, so remaking
    // either one has the next frames checked.
    uncheckedFrames_ = kCheckedFrames;
    return true;
}

void SceneTarget::Release() {
    Free(multisampled_);
    Free(small_);
    up_.reset();
    if (upVao_) glDeleteVertexArrays(1, &upVao_);
    upVao_ = 0;
}

// Defined here, where GlShader is a complete type, because the unique_ptr member cannot delete the
// forward-declared one the header knows.
SceneTarget::SceneTarget() = default;
SceneTarget::~SceneTarget() = default;

void SceneTarget::SetSamples(int samples) {
    samples_ = std::max(0, samples);
    // A driver may refuse one sample count and accept another, so the new count gets its own
    // attempt.
    multisampleFailed_ = false;
    Release();
}

bool SceneTarget::PrepareMultisampled(int width, int height, bool small) {
    if (samples_ <= 1 || multisampleFailed_) return false;
    // Resolved into the window, the samples need its exact format; into the small scene, that one's.
    const GLenum format = small ? kSmallFormat : WindowColorFormat();
    const Buffer& m = multisampled_;
    // The sample count needs no comparison, since SetSamples releases the buffer whenever it is
    // called.
    if (m.fbo && m.width == width && m.height == height && m.format == format) return true;
    Free(multisampled_);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request above the driver's limit is lowered to it: 16 asked with a limit of 4 gives 4.
    const GLsizei samples = std::min<GLint>(samples_, maxSamples);
    if (samples <= 1) {
        multisampleFailed_ = true;
        return false;
    }
    if (!Make(multisampled_, samples, format, width, height, true)) {
        Log::Warning("renderer: no multisampled buffer; drawing without antialiasing");
        multisampleFailed_ = true;
        return false;
    }
    return true;
}

bool SceneTarget::PrepareSmall(int width, int height, bool depth) {
    if (smallFailed_) return false;
    Buffer& b = small_;
    // Depth is part of the match: when multisampling stops, the buffer that only took resolved
    // colour is replaced by one the scene can be drawn into.
    if (b.fbo && b.width == width && b.height == height && (b.depth != 0) == depth) return true;
    Free(b);
    if (!up_) {
        up_ = std::make_unique<GlShader>();
        std::string error;
        if (!up_->Build("scene up", kUpVertex, kUpFragment, error)) {
            Log::Warning("renderer: " + error + "; drawing the scene at the window's size");
            smallFailed_ = true;
            return false;
        }
        // The triangle has no vertex attributes, so this vertex array stays empty; binding it
        // keeps the draw from reading another mesh's arrays.
        glGenVertexArrays(1, &upVao_);
    }
    if (!Make(b, 0, kSmallFormat, width, height, depth)) {
        Log::Warning("renderer: no buffer for a scene smaller than the window; drawing it at the window's size");
        smallFailed_ = true;
        return false;
    }
    return true;
}

void SceneTarget::Begin(int windowWidth, int windowHeight, int sceneWidth, int sceneHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    width_ = std::clamp(sceneWidth, 1, windowWidth_);
    height_ = std::clamp(sceneHeight, 1, windowHeight_);
    drawnSmall_ = !smallFailed_ && (width_ != windowWidth_ || height_ != windowHeight_);
    // Comes before PrepareSmall because its answer decides whether the small buffer needs depth.
    // For a 960 × 540 scene in a 1920 × 1080 window, success means samples and depth at 960 × 540
    // and a small buffer with colour only.
    drawnMultisampled_ = PrepareMultisampled(width_, height_, drawnSmall_);
    // While antialiasing, the small buffer only takes the resolved colour; without, it is drawn in.
    if (drawnSmall_ && !PrepareSmall(width_, height_, !drawnMultisampled_)) drawnSmall_ = false;
    // Reached when a smaller scene was asked for but its buffer is refused. The size returns to
    // the window's, and the multisampled buffer is prepared again, as it now resolves into the
    // window and needs that format.
    if (!drawnSmall_ && (width_ != windowWidth_ || height_ != windowHeight_)) {
        width_ = windowWidth_;
        height_ = windowHeight_;
        drawnMultisampled_ = PrepareMultisampled(width_, height_, false);
    }
    // Gives back the memory while the scene has the window's size; the shader and vertex array
    // stay, so a later smaller scene needs no new compile.
    if (!drawnSmall_) Free(small_);
    // Bound last, because the Prepare calls above may leave the window's buffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, drawnMultisampled_ ? multisampled_.fbo : drawnSmall_ ? small_.fbo : 0);
}

void SceneTarget::End(bool checkErrors) {
    // Buffers just made are the likeliest to be refused: checked on their first frames whatever.
    const bool check = checkErrors || uncheckedFrames_ > 0;
    if (uncheckedFrames_ > 0) --uncheckedFrames_;
    if (check) ForgetErrors();   // the scene's own were logged by the renderer
    if (drawnMultisampled_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawnSmall_ ? small_.fbo : 0);
        // Source and destination rectangles are identical because GLES does not let a multisampled
        // resolve scale or shift; any enlargement waits for the triangle. Only colour is copied,
        // as nothing below reads depth.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (check && glGetError() != GL_NO_ERROR) {
            // A driver that refuses the resolve: draw without antialiasing from the next frame on.
            Log::Warning("renderer: the antialiased scene cannot be resolved; drawing without antialiasing");
            Free(multisampled_);
            multisampleFailed_ = true;
        }
    }
    if (drawnSmall_) {
        // Drawn rather than blitted: a scaling blit is several times slower on some drivers
        // (ANGLE over SwiftShader, for one) than one textured triangle.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowWidth_, windowHeight_);
        // The scene may have left any of these on, and each could blend, reject or cut off the
        // triangle. They are not restored, so whatever draws next sets its own state.
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        up_->Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, small_.texture);
        glUniform1i(up_->Uniform("uScene"), 0);
        glBindVertexArray(upVao_);
        // Vertices 0, 1 and 2 get corners (0,0), (2,0) and (0,2), in clip space (-1,-1), (3,-1)
        // and (-1,3). The window is the part of that triangle where vUv runs from 0 to 1, so the
        // whole scene shows exactly once.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        if (check && glGetError() != GL_NO_ERROR) {
            Log::Warning("renderer: a scene smaller than the window cannot be drawn up; drawing it at the window's size");
            Free(small_);
            smallFailed_ = true;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gles
