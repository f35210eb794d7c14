#include "platform/render/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/text/FontAtlas.h"
#include "platform/render/GlesRenderer.h"
#include "platform/render/gles/GlShader.h"
#include "platform/render/gles/QuadIndices.h"
#include "platform/render/gles/ShaderSources.h"
#include "platform/core/DebugCheck.h"
#include "platform/core/Log.h"
#include "platform/scene/Screen.h"

namespace engine {

namespace {

// rect, uv, colour, shape, fill, fill origin, clip, effects, shadow colour, outline colour, bottom colour
constexpr int kQuadFloats = 44;       // 11 vec4 a quad
constexpr GLuint kAttributes = 11;    // the quad's values at locations 1…11 (GLES 3.0 offers at least 16)
// Each quad is drawn as four vertices, each with its corner and all of the quad's values, rather
// than as an instance of one square: a software rasteriser runs its whole vertex pipeline (and an
// allocation) once per instance, so one draw of a page's quads costs what a single instance does.
constexpr int kVertexFloats = 2 + kQuadFloats;
constexpr float kNoClip = 1e9f;

// Writes the quad's values, four floats at a time, at `out` (kQuadFloats of them).
struct Packer {
    float* out;
    void Push4(float a, float b, float c, float d) {
        out[0] = a, out[1] = b, out[2] = c, out[3] = d;
        out += 4;
    }
    void Push4(const Color& c) { Push4(c.r, c.g, c.b, c.a); }
};

void PackQuad(const UiQuad& q, float* values) {
    using Shape = UiShape;
    Packer out{values};
    out.Push4(q.rect.x, q.rect.y, q.rect.width, q.rect.height);
    out.Push4(q.uvMin.x, q.uvMin.y, q.uvMax.x, q.uvMax.y);
    out.Push4(q.color);
    const float kind = static_cast<float>(q.shape);
    switch (q.shape) {
        case Shape::Rounded: out.Push4(kind, q.radius, 0, 0); break;
        case Shape::Ring:
        case Shape::Pad: out.Push4(kind, q.thickness, 0, 0); break;
        case Shape::Glyph: out.Push4(kind, q.edge, q.outline, q.shadow); break;
        default: out.Push4(kind, 0, 0, 0); break;
    }
    switch (q.fill) {
        case UiFill::Linear: out.Push4(1, q.fillDirection.x, q.fillDirection.y, q.fillLength); break;
        case UiFill::Radial: out.Push4(2, q.fillStart, q.fillSweep, 0); break;
        case UiFill::None: out.Push4(0, 0, 0, 0); break;
    }
    out.Push4(q.fillOrigin.x, q.fillOrigin.y, 0, 0);
    if (q.clipped) {
        out.Push4(q.clip.xMin(), q.clip.yMin(), q.clip.xMax(), q.clip.yMax());
    } else {
        out.Push4(-kNoClip, -kNoClip, kNoClip, kNoClip);
    }
    const bool glyphOrPicture = q.shape == Shape::Glyph || q.shape == Shape::Texture;
    if (glyphOrPicture) {
        // Their own outline and shadow travel in the shape vector; the shape touches stay off.
        out.Push4(0, 0, 0, 0);
        out.Push4(0, 0, 0, 0);
        out.Push4(0, 0, 0, 0);
        out.Push4(q.color);
        return;
    }
    out.Push4(q.shadowOffset.x, q.shadowOffset.y, q.shadowBlur, q.outlineWidth);
    out.Push4(q.shadowColor);
    out.Push4(q.outlineColor);
    out.Push4(q.colorBottom);
}

// Appends the quad's four vertices (the corners in the order of the quad index buffer).
void PushQuad(const UiQuad& q, std::vector<float>& out) {
    static constexpr float kCorners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const size_t at = out.size();
    out.resize(at + 4 * kVertexFloats);
    float* first = out.data() + at;
    PackQuad(q, first + 2);
    for (int k = 0; k < 4; ++k) {
        float* v = first + k * kVertexFloats;
        if (k > 0) std::memcpy(v + 2, first + 2, kQuadFloats * sizeof(float));
        v[0] = kCorners[k][0], v[1] = kCorners[k][1];
    }
}

}  // namespace

struct UiRenderer::Local {
    struct Texture {
        // Zero until the first upload of a picture; CanDraw reads it as "not drawable yet".
        GLuint gl = 0;
        bool owned = false;             // a picture's texture, made here
        bool topRowFirst = true;
        // Together with the pending size this decides between updating the texture in place and
        // allocating it again.
        int width = 0, height = 0;      // of the uploaded picture
        std::vector<uint8_t> pending;   // a picture waiting for its upload
        int pendingWidth = 0, pendingHeight = 0;
        // Set by SetPicture and cleared by UploadPictures, so each picture handed over is uploaded
        // at most once.
        bool dirty = false;
    };

    GlesRenderer* host = nullptr;
    gles::GlShader shader;
    GLuint vao = 0, vertexVbo = 0, indexBuffer = 0, white = 0;
    // Quad q is the two triangles a strip over its four vertices would make, in the same order.
    gles::QuadIndices indices{{0, 1, 2, 2, 1, 3}, 256};
    GLint screenUniform = -1, textureTopFirstUniform = -1;
    GLint maxTextureSize = 2048;        // the least a GLES 3.0 driver offers, until asked
    std::unordered_map<std::string, Texture> textures;
    ListSource source;
    std::vector<float> vertices;        // kept: a frame like the last one fills it without allocating
    int drawCalls = 0, quads = 0;

    bool Init(std::string& error);
    void Release();
    void UploadPictures();
};

bool UiRenderer::Local::Init(std::string& error) {
    using namespace gles::shaders;
    const std::string h = kHeader;
    if (!shader.Build("interface", h + kUiVertex, h + kUiFragment, error)) return false;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertexVbo);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexVbo);
    constexpr GLsizei stride = kVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    for (GLuint i = 0; i < kAttributes; ++i) {
        glEnableVertexAttribArray(1 + i);
        glVertexAttribPointer(1 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>((2 + i * 4) * sizeof(float)));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);

    // Bound on the picture unit for runs without a picture, so the sampler is never incomplete.
    const uint8_t texel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    shader.Use();
    glUniform1i(shader.Uniform("uAtlas"), 0);
    glUniform1i(shader.Uniform("uTexture"), 1);
    screenUniform = shader.Uniform("uScreen");
    textureTopFirstUniform = shader.Uniform("uTextureTopFirst");
    return true;
}

void UiRenderer::Local::Release() {
    for (auto& [name, t] : textures) {
        if (t.owned && t.gl) glDeleteTextures(1, &t.gl);
    }
    textures.clear();
    if (white) glDeleteTextures(1, &white);
    const GLuint buffers[] = {vertexVbo, indexBuffer};
    for (GLuint b : buffers) {
        if (b) glDeleteBuffers(1, &b);
    }
    if (vao) glDeleteVertexArrays(1, &vao);
    vao = vertexVbo = indexBuffer = white = 0;
    indices.Reset();
}

void UiRenderer::Local::UploadPictures() {
    for (auto& [name, t] : textures) {
        if (!t.dirty) continue;
        // Cleared before the size check, so a picture that is too large is logged once per
        // SetPicture and not on every frame.
        t.dirty = false;
        if (t.pendingWidth > maxTextureSize || t.pendingHeight > maxTextureSize) {
            Log::Error("interface: picture '" + name + "' is " + std::to_string(t.pendingWidth) + "x" +
                       std::to_string(t.pendingHeight) + ", more than this device's textures hold; not drawn");
            continue;
        }
        if (!t.gl) {
            glGenTextures(1, &t.gl);
            glBindTexture(GL_TEXTURE_2D, t.gl);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            // Clamping keeps linear filtering at an edge from blending in texels of the opposite
            // edge.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glBindTexture(GL_TEXTURE_2D, t.gl);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // For a run of 640x360 frames, the first finds 0x0 here and allocates storage; the
        // following ones match and only overwrite the texels.
        if (t.width == t.pendingWidth && t.height == t.pendingHeight) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, t.pending.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.pendingWidth, t.pendingHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pending.data());
            t.width = t.pendingWidth;
            t.height = t.pendingHeight;
        }
        t.pending.clear();   // the capacity stays for the next frame of a video
    }
}

// ---- UiRenderer ----

UiRenderer::UiRenderer() : local_(std::make_unique<Local>()) {}

UiRenderer::~UiRenderer() { Uninstall(); }

bool UiRenderer::Install(GlesRenderer& renderer, std::string& error) {
    // Installing again starts from scratch, and Uninstall also forgets the texture names; the list
    // source is kept.
    if (local_->host) Uninstall();
    if (!local_->Init(error)) {
        local_->Release();
        return false;
    }
    local_->host = &renderer;
    // The closure holds a bare this, so the overlay must be cleared before this object goes away;
    // Uninstall does that.
    renderer.SetOverlay([this] {
        Local& L = *local_;
        L.UploadPictures();   // first: the list asks which pictures can be drawn
        // The returned list is read by Draw right after, so it has to outlive this call.
        const UiDrawData* list = L.source ? L.source([this](const std::string& name) { return CanDraw(name); }) : nullptr;
        if (list) {
            Draw(*list);
        } else {
            // Draw, which otherwise resets the counters, is not reached without a list.
            L.drawCalls = L.quads = 0;
        }
    });
    PictureSink::SetCurrent(this);
    return true;
}

void UiRenderer::Uninstall() {
    Local& L = *local_;
    if (!L.host) return;
    // The overlay goes first, so no frame can reach the GL objects once they are freed.
    L.host->SetOverlay({});
    L.host = nullptr;
    L.Release();
    // Another sink may have become current since Install; that one is left in place.
    if (PictureSink::Current() == this) PictureSink::SetCurrent(nullptr);
}

void UiRenderer::SetListSource(ListSource source) { local_->source = std::move(source); }

bool UiRenderer::CanDraw(const std::string& name) const {
    auto it = local_->textures.find(name);
    return it != local_->textures.end() && it->second.gl != 0;   // a picture too big to upload has none
}

void UiRenderer::Draw(const UiDrawData& list) {
    Local& L = *local_;
    L.drawCalls = 0;
    L.quads = 0;
    if (!L.host) return;
    L.host->SyncFontAtlas();   // laying the list out may have baked new glyphs
    const std::vector<UiQuad>& quads = list.quads;
    if (quads.empty()) return;

    L.vertices.clear();
    for (const UiQuad& q : quads) PushQuad(q, L.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, L.vertexVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(L.vertices.size() * sizeof(float)), L.vertices.data(), GL_STREAM_DRAW);
    L.indices.Cover(L.vao, L.indexBuffer, static_cast<GLsizei>(quads.size()));
    glBindVertexArray(0);

    const int width = Screen::width(), height = Screen::height();
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    // Straight alpha over the scene; the window's own alpha is kept meaningful for screenshots.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);   // masks clip per quad in the shader, so runs are not cut by them

    L.shader.Use();
    glUniform2f(L.screenUniform, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, L.host->fontAtlasTexture());
    glBindVertexArray(L.vao);
    for (const UiBatch& b : list.batches) {
        GLuint texture = L.white;
        bool topRowFirst = true;
        if (!b.texture.empty()) {
            auto it = L.textures.find(b.texture);
            if (it != L.textures.end()) texture = it->second.gl, topRowFirst = it->second.topRowFirst;
        }
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1f(L.textureTopFirstUniform, topRowFirst ? 1.0f : 0.0f);
        glDrawElements(GL_TRIANGLES, b.count * 6, GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<size_t>(b.first) * 6 * sizeof(uint32_t)));
        ++L.drawCalls;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    L.quads = static_cast<int>(quads.size());
}

// ---- pictures ----

void UiRenderer::SetTexture(const std::string& name, unsigned int glTexture, bool topRowFirst) {
    Local::Texture& t = local_->textures[name];
    // Frees only a picture made here, and not when the caller passes that same texture back in.
    if (t.owned && t.gl && t.gl != glTexture) glDeleteTextures(1, &t.gl);
    // The reset also drops pending bytes, which would otherwise be uploaded into the caller's
    // texture.
    t = Local::Texture{};
    t.gl = glTexture;
    t.topRowFirst = topRowFirst;
}

bool UiRenderer::SetPicture(const std::string& name, int width, int height, std::span<const uint8_t> rgba) {
    // The factors are widened before multiplying, to avoid int overflow. A 2x2 picture must bring
    // exactly 16 bytes.
    ENGINE_FAIL_IF_V(width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4,
                     false,
                     "interface: picture '" + name + "' has " + std::to_string(rgba.size()) + " bytes for " +
                         std::to_string(width) + "x" + std::to_string(height) + " pixels; not taken");
    Local::Texture& t = local_->textures[name];
    if (!t.owned) t = Local::Texture{};   // it was someone else's texture: ours from now on
    t.owned = true;
    t.topRowFirst = true;
    t.pending.assign(rgba.begin(), rgba.end());
    t.pendingWidth = width;
    t.pendingHeight = height;
    // Makes no GL call itself. When called several times between frames, only the last picture is
    // uploaded.
    t.dirty = true;
    return true;
}

void UiRenderer::RemoveTexture(const std::string& name) {
    auto it = local_->textures.find(name);
    if (it == local_->textures.end()) return;
    if (it->second.owned && it->second.gl) glDeleteTextures(1, &it->second.gl);
    local_->textures.erase(it);
}

bool UiRenderer::HasTexture(const std::string& name) const { return local_->textures.count(name) > 0; }

int UiRenderer::drawCallsLastFrame() const { return local_->drawCalls; }
int UiRenderer::quadsLastFrame() const { return local_->quads; }

}  // namespace engine
