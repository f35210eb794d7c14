#include "platform/render/GlesRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/text/FontAtlas.h"
#include "platform/render/Light.h"
#include "platform/render/MaterialState.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShape.h"
#include "platform/render/TextMesh.h"
#include "platform/render/ViewFrustum.h"
#include "platform/render/gles/GlMesh.h"
#include "platform/render/gles/GlShader.h"
#include "platform/render/gles/QuadIndices.h"
#include "platform/render/gles/SceneTarget.h"
#include "platform/render/gles/ShaderSources.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Screen.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

using gles::GlMesh;
using gles::GlShader;

constexpr int kMeshFloats = 20;     // per mesh instance: model matrix, colour
constexpr int kSpriteFloats = 24;   // per sprite: model matrix, colour, parameters
// Sprites, particles and blobs are drawn as plain quads, four vertices each carrying the corner
// and the sprite's values, rather than as instances of one quad: a software rasteriser runs its
// whole vertex pipeline once per instance (and allocates for each), so a thousand quads in one
// draw cost what one instance does. The shader reads the same values either way.
constexpr int kQuadVertexFloats = 2 + kSpriteFloats;
constexpr float kBlobShape = 5;     // the sprite shader's blob-shadow picture
constexpr float kBlobLift = 0.02f;  // world units above the ground, clear of depth fighting with it
constexpr float kBlobSpread = 1.3f;  // a blob's size over its thing's footprint
constexpr float kBlobSmallest = 0.9f;  // world units: the narrowest blob
constexpr int kMaxGlErrorsLogged = 20;
// Asking GL for its errors waits for the GPU to finish what was queued (in a browser, a round trip
// to its GPU process that took most of a frame's time): a frame's drawing is checked on the
// first frames and then every this many.
constexpr long long kGlCheckedFirst = 3;
constexpr long long kGlCheckEvery = 120;
// World text's letter edges, distance-field values: the atlas's own edge, and a heavier one for
// letters of the fallback face (a regular weight) so they match the display face's bold.
constexpr float kGlyphEdge = 0.5f;
constexpr float kFallbackGlyphEdge = 0.4f;
const Color kNoCameraSky{0.53f, 0.78f, 0.96f, 1};
const Color kLetterbox{0.05f, 0.06f, 0.09f, 1};   // the plain sides of a window wider than the play area

GLenum ToGl(MaterialState::BlendFactor f) {
    using F = MaterialState::BlendFactor;
    switch (f) {
        case F::Zero: return GL_ZERO;
        case F::One: return GL_ONE;
        case F::DstColor: return GL_DST_COLOR;
        case F::SrcColor: return GL_SRC_COLOR;
        case F::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case F::SrcAlpha: return GL_SRC_ALPHA;
        case F::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case F::DstAlpha: return GL_DST_ALPHA;
        case F::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case F::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
        case F::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    // Reached only by a value outside the enumeration; the switch has no default, which lets a
    // compiler point out an enumerator without a case.
    return GL_ONE;
}

const MaterialProperty kAngle("_Angle");

// Appends a mesh instance: model matrix and colour. The vectors keep their storage from frame to
// frame, so once grown to a frame's size this writes without allocating.
void PushInstance(std::vector<float>& out, const Mat4& m, const Color& c) {
    const size_t at = out.size();
    out.resize(at + kMeshFloats);
    float* p = out.data() + at;
    std::memcpy(p, &m[0][0], 16 * sizeof(float));
    p[16] = c.r, p[17] = c.g, p[18] = c.b, p[19] = c.a;
}

// Appends one sprite as a quad: its four corners, each with the sprite's matrix, colour and
// parameters (the corner order of the quad index buffer).
void PushQuad(std::vector<float>& out, const Mat4& m, const Color& c, const Vec4& params) {
    static constexpr float kCorners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const size_t at = out.size();
    out.resize(at + 4 * kQuadVertexFloats);
    float* p = out.data() + at;
    for (const auto& corner : kCorners) {
        p[0] = corner[0], p[1] = corner[1];
        std::memcpy(p + 2, &m[0][0], 16 * sizeof(float));
        p[18] = c.r, p[19] = c.g, p[20] = c.b, p[21] = c.a;
        p[22] = params.x, p[23] = params.y, p[24] = params.z, p[25] = params.w;
        p += kQuadVertexFloats;
    }
}
Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The state of a mesh drawn see-through by its renderer's opacity: a blended material keeps its
// own; an opaque one blends with straight alpha among the blended things and writes no depth, so
// what it stands in front of stays visible.
MaterialState SeeThroughState(MaterialState s) {
    if (s.blended) return s;
    s.blended = true;
    s.src = MaterialState::BlendFactor::SrcAlpha;
    s.dst = MaterialState::BlendFactor::OneMinusSrcAlpha;
    s.depthWrite = false;
    // The queue is a sort key in BuildBatches: a faded mesh from queue 2000 takes its place among
    // the blended items by distance.
    s.queue = std::max(s.queue, 3000);
    return s;
}

// Reads the default framebuffer (bottom row first) into a top-down 24-bit picture.
bool ReadScreen(Screenshot& out) {
    // Reads whichever framebuffer is bound for reading. Render has the window's bound again before
    // it calls Screenshots.
    const int w = Screen::width(), h = Screen::height();
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    // An earlier error, logged where it happened, must not read as this one (bounded: a lost
    // context may keep answering with errors).
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }
    // Rows are packed without padding, so the buffer of w * h * 4 bytes is filled exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    out = Screenshot::FromBottomUpRgba(rgba.data(), w, h);
    // A picture that comes out empty counts as a failed read.
    return !out.empty();
}

}  // namespace

struct GlesRenderer::Local {
    // ---- GL objects ----
    GlShader meshShader, spriteShader, textShader;
    GLuint instanceVbo = 0;
    GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;   // sprite quads: their vertices, and the indices of 4 vertices a quad
    GLuint textVao = 0, textVbo = 0, textIbo = 0;
    gles::QuadIndices quadIndices{{0, 1, 2, 0, 2, 3}, 1024};
    gles::QuadIndices textIndices{{0, 1, 2, 0, 2, 3}, 256};
    GLuint atlasTexture = 0;
    // The atlas version the texture holds. UploadAtlas does nothing while it equals the atlas's
    // own.
    uint32_t atlasVersion = 0;
    int atlasHeight = 0;   // rows of the texture as allocated; the atlas grows taller when full
    // Set at the end of a successful Init and cleared by Release; drawing and screenshot requests
    // are refused while it is false.
    bool ready = false;

    // Uniform locations, looked up once when the programs are built.
    struct ViewUniforms {
        GLint viewProjection = -1, camera = -1, sunToward = -1, sunColor = -1, ambient = -1, fogColor = -1, fog = -1;
        GLint premultiply = -1, lit = -1;
    };
    ViewUniforms meshUniforms, spriteUniforms;
    GLint textViewProjection = -1, textAtlas = -1, textOutline = -1, textOutlineColor = -1;

    struct CachedMesh {
        std::weak_ptr<Mesh> source;
        uint32_t version = 0;
        std::unique_ptr<GlMesh> gl;
        Vec3 boundsCenter{0, 0, 0}, boundsSize{0, 0, 0};
        bool drawable = false;
        int groups[4] = {-1, -1, -1, -1};   // its opaque groups (index in `opaque`) by lit × depth write
    };
    // Keyed by address, which a new mesh may inherit from a freed one; MeshFor tells them apart.
    // Entries do not move when the map grows, so lists may point at them.
    std::unordered_map<const Mesh*, CachedMesh> meshes;

    // The simulation carries the live particles from one frame to the next; seenFrame marks the
    // last frame in which the system was collected.
    struct CachedParticles {
        Ref<ParticleSystem> system;
        ParticleSimulation simulation;
        long long seenFrame = 0;
    };
    std::unordered_map<const ParticleSystem*, CachedParticles> particles;
    // Advanced once for each new system, so systems started together do not get the same seed.
    uint32_t particleSeeds = 0x9E3779B9u;

    // ---- what is drawn, kept from frame to frame ----
    // The opaque groups (one mesh in one state, drawn instanced) stay with their storage, so a
    // frame refills them without allocating; those of meshes freed go when the meshes' entries do.
    struct OpaqueGroup {
        CachedMesh* mesh;
        bool lit, depthWrite;
        std::vector<float> instances;
        long long frame = 0;   // the last frame it had instances in
    };
    std::vector<OpaqueGroup> opaque;
    std::vector<int> opaqueOrder;   // this frame's groups, in the order their first instance came

    struct Blended {
        enum Kind { MeshItem, SpriteItem, ParticleItem } kind;
        int queue = 3000;
        int order = 0;
        float distance = 0;
        uint32_t sequence = 0;   // the order collected: the tie-break that keeps equal things as they came
        MaterialState state;
        CachedMesh* mesh = nullptr;
        Mat4 model{1};
        Color color;
        Vec4 params{0, 0, 0, 0};
        // Points into the particles map. It stays valid until BuildBatches because
        // CollectParticles erases just the systems it did not see this frame.
        CachedParticles* particles = nullptr;
        float particleSize = 0;
    };
    std::vector<Blended> blended;

    struct Batch {
        bool sprite = false;           // the sprite program (sprites, particles, blobs) or the mesh one
        CachedMesh* mesh = nullptr;    // mesh batches
        MaterialState state;
        size_t byteOffset = 0;         // mesh batches: where their instances start in instanceData
        GLsizei first = 0;             // sprite batches: their first quad in quadVertices
        GLsizei count = 0;             // instances or quads
    };
    std::vector<float> instanceData;   // mesh instances of the frame
    std::vector<float> quadVertices;   // sprite quads of the frame: the blobs first, then the blended ones
    std::vector<Batch> opaqueBatches, blendedBatches;
    Batch blobBatch;

    struct Label {
        const TextMesh* text;
        Vec3 position;
        float distance;
        float lineHeight;
        uint32_t sequence;
    };
    std::vector<Label> labels;
    std::vector<FontAtlas::Quad> glyphQuads;
    std::vector<float> textVertices;

    struct ScreenshotRequest {
        std::string path;
        ScreenshotDone done;
    };
    std::vector<ScreenshotRequest> screenshots;
    std::vector<CaptureDone> captures;
    std::function<void()> overlay;
    // Names already warned about, so a sprite drawn in each frame is reported once.
    std::set<std::string> unknownSprites;

    int drawCalls = 0, instances = 0;
    int glErrorsLogged = 0;
    bool checkGl = true;   // whether this frame asks GL for errors (set up always does)
    long long frame = 0;

    // ---- per-frame view ----
    Mat4 viewProjection{1};
    ViewFrustum frustum;   // what the camera sees this frame: meshes and blobs wholly outside are left out
    Vec3 cameraPosition{0, 0, 0}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0}, cameraForward{0, 0, 1};
    Vec3 sunToward{0, 1, 0};
    Vec3 sunColor{1, 1, 1};

    // Where the scene is drawn before it reaches the window, and the scale that sizes it.
    gles::SceneTarget target;
    RenderScale scale;
    float scaleDrawn = 1;   // the scene's pixels per window point in the last frame

    bool Init(std::string& error);
    void Release();
    void CheckGl(const char* where);
    CachedMesh* MeshFor(const std::shared_ptr<Mesh>& mesh);
    void Collect(RenderWorld& world);
    void CollectMeshes(RenderWorld& world);
    void CollectSprites(RenderWorld& world);
    void CollectParticles(RenderWorld& world);
    void CollectLabels(RenderWorld& world);
    void AddBlob(const Vec3& lo, const Vec3& hi, float opacity);
    void BuildBatches();
    void Upload();
    void SetCommonUniforms(GlShader& shader, const ViewUniforms& u);
    void DropFreedMeshes();
    void ApplyState(const MaterialState& state);
    void BindInstances(size_t byteOffset);
    void DrawBatch(const Batch& b);
    void DrawLabels();
    void UploadAtlas();
    void Screenshots();
};

// ---- set-up ----

bool GlesRenderer::Local::Init(std::string& error) {
    using namespace gles::shaders;
    const std::string h = kHeader;
    if (!meshShader.Build("mesh", h + kMeshVertex, h + kMeshFragment, error)) return false;
    if (!spriteShader.Build("sprite", h + kSpriteVertex, h + kSpriteFragment, error)) return false;
    if (!textShader.Build("text", h + kTextVertex, h + kTextFragment, error)) return false;

    const auto viewUniforms = [](GlShader& shader) {
        ViewUniforms u;
        u.viewProjection = shader.Uniform("uViewProjection");
        u.camera = shader.Uniform("uCamera");
        u.sunToward = shader.Uniform("uSunToward");
        u.sunColor = shader.Uniform("uSunColor");
        u.ambient = shader.Uniform("uAmbient");
        u.fogColor = shader.Uniform("uFogColor");
        u.fog = shader.Uniform("uFog");
        u.premultiply = shader.Uniform("uPremultiply");
        u.lit = shader.Uniform("uLit");
        return u;
    };
    meshUniforms = viewUniforms(meshShader);
    spriteUniforms = viewUniforms(spriteShader);
    textViewProjection = textShader.Uniform("uViewProjection");
    textAtlas = textShader.Uniform("uAtlas");
    textOutline = textShader.Uniform("uOutline");
    textOutlineColor = textShader.Uniform("uOutlineColor");

    glGenBuffers(1, &instanceVbo);

    // The quads every sprite, particle and blob is drawn as: a vertex carries its corner of the
    // unit square and the sprite's matrix, colour and parameters.
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glGenBuffers(1, &quadIbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    constexpr GLsizei quadStride = kQuadVertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, quadStride, nullptr);
    for (GLuint i = 0; i < 6; ++i) {   // the matrix's four columns, the colour, the parameters
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, quadStride, reinterpret_cast<void*>((2 + i * 4) * sizeof(float)));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);

    glGenVertexArrays(1, &textVao);
    glGenBuffers(1, &textVbo);
    glGenBuffers(1, &textIbo);
    glBindVertexArray(textVao);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo);
    constexpr GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(9 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, textIbo);
    glBindVertexArray(0);

    FontAtlas& atlas = FontAtlas::Default();
    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    atlas.MarkUploaded();
    atlasVersion = atlas.version();
    atlasHeight = atlas.height();

    // With the programs built everything else can only fail softly; log and draw what works.
    CheckGl("setting up the renderer");
    ready = true;
    return true;
}

void GlesRenderer::Local::Release() {
    opaque.clear();
    opaqueOrder.clear();
    meshes.clear();
    target.Release();
    quadIndices.Reset();
    textIndices.Reset();
    const GLuint buffers[] = {instanceVbo, quadVbo, quadIbo, textVbo, textIbo};
    for (GLuint b : buffers) {
        if (b) glDeleteBuffers(1, &b);
    }
    const GLuint arrays[] = {quadVao, textVao};
    for (GLuint a : arrays) {
        if (a) glDeleteVertexArrays(1, &a);
    }
    if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    instanceVbo = quadVbo = quadIbo = textVbo = textIbo = quadVao = textVao = atlasTexture = 0;
    ready = false;
}

void GlesRenderer::Local::CheckGl(const char* where) {
    if (!checkGl) return;
    GLenum e = glGetError();
    for (int i = 0; i < 32 && e != GL_NO_ERROR; ++i, e = glGetError()) {
        if (glErrorsLogged < kMaxGlErrorsLogged) {
            Log::Error(std::string("renderer: GL error ") + std::to_string(e) + " after " + where);
            if (++glErrorsLogged == kMaxGlErrorsLogged) Log::Error("renderer: further GL errors are not logged");
        }
    }
}

GlesRenderer::Local::CachedMesh* GlesRenderer::Local::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    // Creates an empty entry for a mesh not met before; its missing gl object then leads to the
    // first upload.
    CachedMesh& c = meshes[mesh.get()];
    // An expired entry at this address belonged to a mesh that has been freed: this is a new one.
    if (!c.gl || c.source.expired() || c.version != mesh->version) {
        // A changed mesh reuses the GlMesh it has, so pointers to the entry and to its gl object
        // stay good.
        if (!c.gl) c.gl = std::make_unique<GlMesh>();
        std::string error;
        c.drawable = c.gl->Upload(*mesh, error);
        if (!c.drawable) Log::Warning("renderer: " + error + "; not drawn");
        c.source = mesh;
        c.version = mesh->version;
        // The bounds are refreshed with the upload, since culling, blob shadows and sorting all
        // work from them.
        mesh->Bounds(c.boundsCenter, c.boundsSize);
    }
    return &c;
}

// ---- collecting what to draw ----

void GlesRenderer::Local::Collect(RenderWorld& world) {
    // Every list keeps its storage: clearing leaves the capacity, so a frame like the last one
    // collects without allocating.
    opaqueOrder.clear();
    blended.clear();
    labels.clear();
    instanceData.clear();
    quadVertices.clear();
    blobBatch = Batch();
    blobBatch.sprite = true;
    blobBatch.state.blended = true;
    blobBatch.state.src = MaterialState::BlendFactor::SrcAlpha;
    blobBatch.state.dst = MaterialState::BlendFactor::OneMinusSrcAlpha;
    blobBatch.state.depthWrite = false;
    CollectMeshes(world);
    blobBatch.count = static_cast<GLsizei>(quadVertices.size() / (4 * kQuadVertexFloats));
    CollectSprites(world);
    CollectParticles(world);
    CollectLabels(world);
}

void GlesRenderer::Local::AddBlob(const Vec3& lo, const Vec3& hi, float opacity) {
    const RenderSettings& look = RenderSettings::Current();
    const float ground = look.shadowPlaneHeight;
    // Flat things (the ground itself, decals) and things wholly under the ground throw no blob.
    if (hi.y - lo.y < 1e-3f || hi.y < ground - 0.01f) return;
    if (hi.x - lo.x <= 0 || hi.z - lo.z <= 0) return;
    // A little wider than the thing, so the soft edge shows round it; small things (people, cones)
    // get a disc that still reads on a phone's screen.
    const float width = std::max((hi.x - lo.x) * kBlobSpread, kBlobSmallest);
    const float depth = std::max((hi.z - lo.z) * kBlobSpread, kBlobSmallest);
    const Vec3 centre((lo.x + hi.x) * 0.5f, ground + kBlobLift, (lo.z + hi.z) * 0.5f);
    // A blob off the screen is left out even when its thing is seen (a tall one at the top edge).
    if (!frustum.Sees(centre - Vec3(width, 0, depth) * 0.5f, centre + Vec3(width, 0, depth) * 0.5f)) return;
    const float height = std::max(0.0f, lo.y - ground);
    const float fade = 1.0f / (1.0f + 0.5f * height / std::max(0.1f, std::max(width, depth)));
    Mat4 m(0);
    m[0] = Vec4(width, 0, 0, 0);
    m[1] = Vec4(0, 0, depth, 0);
    m[2] = Vec4(0, 1, 0, 0);
    m[3] = Vec4(centre, 1);
    // The blobs are the first quads of the frame: the blob batch starts at quad 0.
    PushQuad(quadVertices, m, {0, 0, 0, look.shadowStrength * fade * opacity}, {kBlobShape, 0, 0, 0});
}

void GlesRenderer::Local::CollectMeshes(RenderWorld& world) {
    // Things made one after another are mostly alike (a street of one house): the last mesh's
    // entry saves most of the lookups. Entries stay put while the map grows.
    const Mesh* lastSource = nullptr;
    CachedMesh* lastMesh = nullptr;
    const std::vector<MeshRenderer*>& listed = world.meshes.Ordered();
    const size_t count = listed.size();
    for (size_t i = 0; i < count; ++i) {
        // A large field is thousands of renderers scattered over the heap, most of them off the
        // screen: the walk waits on memory, not on arithmetic. Asking for the renderers a few
        // places ahead, and for the transforms of those a little nearer, overlaps the waits.
        if (i + 16 < count) {
            const char* far = reinterpret_cast<const char*>(listed[i + 16]);
            __builtin_prefetch(far);
            __builtin_prefetch(far + 64);
        }
        if (i + 8 < count) {
            const MeshRenderer* near = listed[i + 8];
            __builtin_prefetch(near->lifeAddress());
            const char* t = reinterpret_cast<const char*>(&near->gameObject().transform());
            __builtin_prefetch(t + 64);
            __builtin_prefetch(t + 128);
        }
        MeshRenderer* r = listed[i];
        if (!r->IsAlive() || !r->mesh) continue;
        CachedMesh* mesh = r->mesh.get() == lastSource ? lastMesh : MeshFor(r->mesh);
        lastSource = r->mesh.get();
        lastMesh = mesh;
        if (!mesh->drawable) continue;
        const Mat4 model = r->transform().localToWorldMatrix();
        Vec3 lo, hi;
        math::WorldBox(mesh->boundsCenter, mesh->boundsSize, model, lo, hi);
        const float opacity = std::clamp(r->opacity, 0.0f, 1.0f);
        // A see-through thing throws a lighter shadow: a faded tower leaves no dark pool round
        // the craft inside it.
        if (r->castShadow) AddBlob(lo, hi, opacity);
        if (!frustum.Sees(lo, hi)) continue;   // most of a large field is off the screen
        const Material* material = r->material.get();
        MaterialState state = MaterialState::From(material);
        Color color = material ? material->color() : Color::White();
        if (opacity < 1) {
            if (opacity < 0.004f) continue;   // nothing a pixel would show
            color.a *= opacity;
            state = SeeThroughState(state);
        }
        if (state.blended) {
            Blended b;
            b.kind = Blended::MeshItem;
            b.queue = state.queue;
            b.state = state;
            b.mesh = mesh;
            b.model = model;
            b.color = color;
            b.distance = glm::distance(Vec3(model * Vec4(mesh->boundsCenter, 1)), cameraPosition);
            b.sequence = static_cast<uint32_t>(blended.size());
            blended.push_back(b);
            continue;
        }
        int& slot = mesh->groups[(state.lit ? 2 : 0) + (state.depthWrite ? 1 : 0)];
        if (slot < 0) {
            slot = static_cast<int>(opaque.size());
            opaque.push_back({mesh, state.lit, state.depthWrite, {}, 0});
        }
        OpaqueGroup& group = opaque[static_cast<size_t>(slot)];
        if (group.frame != frame) {   // its first instance this frame: drawn in this place
            group.frame = frame;
            group.instances.clear();
            opaqueOrder.push_back(slot);
        }
        PushInstance(group.instances, model, color);
    }
}

void GlesRenderer::Local::CollectSprites(RenderWorld& world) {
    for (SpriteRenderer* s : world.sprites.Ordered()) {
        if (!s->IsAlive() || s->sprite.empty()) continue;
        if (!s->sprite.known() && unknownSprites.insert(s->sprite).second) {
            Log::Warning("renderer: no sprite named '" + s->sprite.str() + "'; drawn as a square");
        }
        const Material* material = s->material.get();
        Blended b;
        b.kind = Blended::SpriteItem;
        b.state = MaterialState::ForSprite(material);
        b.queue = b.state.queue;
        b.order = s->sortingOrder;
        b.model = s->transform().localToWorldMatrix();
        b.color = material ? Multiply(s->color, material->color()) : s->color;
        // A ring without an "_Angle" is drawn full.
        const float angle = material && material->HasProperty(kAngle) ? material->GetFloat(kAngle) : SpriteShape::kRingFull;
        b.params = Vec4(static_cast<float>(s->sprite.shape()), angle, 0, 0);
        b.distance = glm::distance(Vec3(b.model[3]), cameraPosition);
        b.sequence = static_cast<uint32_t>(blended.size());
        blended.push_back(b);
    }
}

void GlesRenderer::Local::CollectParticles(RenderWorld& world) {
    const float dt = Time::deltaTime();
    for (ParticleSystem* ps : world.particles.Ordered()) {
        if (!ps->IsAlive()) continue;
        auto it = particles.find(ps);
        if (it == particles.end() || !it->second.system) {
            // A new system, or a new one at the address of a destroyed one.
            particleSeeds = particleSeeds * 1664525u + 1013904223u;
            it = particles.insert_or_assign(ps, CachedParticles{Ref<ParticleSystem>(ps), ParticleSimulation(particleSeeds), 0}).first;
        }
        CachedParticles& c = it->second;
        c.seenFrame = frame;
        const Vec3 origin = ps->transform().position();
        c.simulation.Step(*ps, origin, dt);
        if (c.simulation.particles().empty()) continue;
        Blended b;
        b.kind = Blended::ParticleItem;
        b.state = MaterialState::ForSprite(nullptr);
        b.queue = b.state.queue;
        b.particles = &c;
        b.particleSize = ps->startSize * ps->transform().lossyScale().x;
        b.distance = glm::distance(origin, cameraPosition);
        b.sequence = static_cast<uint32_t>(blended.size());
        blended.push_back(b);
    }
    // Systems not drawn this frame (switched off or destroyed) lose their particles.
    std::erase_if(particles, [&](const auto& entry) { return entry.second.seenFrame != frame; });
}

void GlesRenderer::Local::CollectLabels(RenderWorld& world) {
    for (TextMesh* t : world.labels.Ordered()) {
        if (!t->IsAlive() || t->text.empty() || t->color.a <= 0) continue;
        const Vec3 p = t->transform().position();
        const float ahead = glm::dot(p - cameraPosition, cameraForward);
        if (ahead <= 0) continue;   // behind the eye
        const float lineHeight = t->characterSize * std::fabs(t->transform().lossyScale().y);
        if (!(lineHeight > 0)) continue;
        labels.push_back({t, p, ahead, lineHeight, static_cast<uint32_t>(labels.size())});
    }
    // Far to near; equal distances as they came. (A plain sort with the tie-break: a stable sort
    // would take a buffer from the heap every frame.)
    std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });
}

void GlesRenderer::Local::DropFreedMeshes() {
    bool anyFreed = false;
    for (const auto& [key, mesh] : meshes) anyFreed = anyFreed || mesh.source.expired();
    if (!anyFreed) return;
    // Their groups go first, and the groups left are numbered again in their meshes.
    std::erase_if(opaque, [](const OpaqueGroup& g) { return g.mesh->source.expired(); });
    for (auto& [key, mesh] : meshes) std::fill(std::begin(mesh.groups), std::end(mesh.groups), -1);
    for (size_t i = 0; i < opaque.size(); ++i) {
        opaque[i].mesh->groups[(opaque[i].lit ? 2 : 0) + (opaque[i].depthWrite ? 1 : 0)] = static_cast<int>(i);
    }
    std::erase_if(meshes, [](const auto& e) { return e.second.source.expired(); });
}

// ---- batching ----

void GlesRenderer::Local::BuildBatches() {
    opaqueBatches.clear();
    blendedBatches.clear();
    instances = 0;
    for (const int slot : opaqueOrder) {
        const OpaqueGroup& g = opaque[static_cast<size_t>(slot)];
        Batch b;
        b.mesh = g.mesh;
        b.state.lit = g.lit;
        b.state.depthWrite = g.depthWrite;
        b.byteOffset = instanceData.size() * sizeof(float);
        b.count = static_cast<GLsizei>(g.instances.size() / kMeshFloats);
        instanceData.insert(instanceData.end(), g.instances.begin(), g.instances.end());
        opaqueBatches.push_back(b);
        instances += b.count;
    }
    instances += blobBatch.count;

    // By queue, then sorting order, then far to near; equal ones as they came.
    std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.order != b.order) return a.order < b.order;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.sequence < b.sequence;
    });
    const auto quadsSoFar = [this] { return static_cast<GLsizei>(quadVertices.size() / (4 * kQuadVertexFloats)); };
    for (const Blended& item : blended) {
        const bool sprite = item.kind != Blended::MeshItem;
        Batch* last = blendedBatches.empty() ? nullptr : &blendedBatches.back();
        if (!last || last->sprite != sprite || !(last->state == item.state) || (!sprite && last->mesh != item.mesh)) {
            Batch b;
            b.sprite = sprite;
            b.mesh = sprite ? nullptr : item.mesh;
            b.state = item.state;
            b.byteOffset = instanceData.size() * sizeof(float);
            b.first = quadsSoFar();
            blendedBatches.push_back(b);
            last = &blendedBatches.back();
        }
        if (item.kind == Blended::MeshItem) {
            PushInstance(instanceData, item.model, item.color);
            ++last->count;
        } else if (item.kind == Blended::SpriteItem) {
            PushQuad(quadVertices, item.model, item.color, item.params);
            ++last->count;
        } else {
            const ParticleSystem* ps = item.particles->system.Get();
            if (!ps) continue;
            const Vec4 circle(static_cast<float>(SpriteShape::Kind::Circle), 0, 0, 0);
            for (const ParticleSimulation::Particle& p : item.particles->simulation.particles()) {
                // A billboard: the camera's right and up, so each particle faces the eye.
                Mat4 m(0);
                m[0] = Vec4(cameraRight * item.particleSize, 0);
                m[1] = Vec4(cameraUp * item.particleSize, 0);
                m[2] = Vec4(-cameraForward, 0);
                m[3] = Vec4(p.position, 1);
                PushQuad(quadVertices, m, ParticleSimulation::ColorOf(*ps, p), circle);
                ++last->count;
            }
        }
    }
    for (const Batch& b : blendedBatches) instances += b.count;
}

void GlesRenderer::Local::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)),
                 instanceData.empty() ? nullptr : instanceData.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices.size() * sizeof(float)),
                 quadVertices.empty() ? nullptr : quadVertices.data(), GL_STREAM_DRAW);
    quadIndices.Cover(quadVao, quadIbo, static_cast<GLsizei>(quadVertices.size() / (4 * kQuadVertexFloats)));
    glBindVertexArray(0);
}

// ---- drawing ----

void GlesRenderer::Local::SetCommonUniforms(GlShader& shader, const ViewUniforms& u) {
    shader.Use();
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(u.camera, 1, &cameraPosition[0]);
    glUniform3fv(u.sunToward, 1, &sunToward[0]);
    glUniform3fv(u.sunColor, 1, &sunColor[0]);
    const RenderSettings& look = RenderSettings::Current();
    const Color& a = look.ambientLight;
    glUniform3f(u.ambient, a.r, a.g, a.b);
    const Color& f = look.fogColor;
    glUniform3f(u.fogColor, f.r, f.g, f.b);
    const float start = look.fogStartDistance, end = look.fogEndDistance;
    if (look.fog && end > start) {
        glUniform2f(u.fog, start, 1.0f / (end - start));
    } else {
        glUniform2f(u.fog, 1e9f, 0.0f);
    }
}

// Sets blending and depth writing, nothing else; depth testing is left as Render set it.
void GlesRenderer::Local::ApplyState(const MaterialState& state) {
    if (state.blended) {
        glEnable(GL_BLEND);
        glBlendFunc(ToGl(state.src), ToGl(state.dst));
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
}

void GlesRenderer::Local::BindInstances(size_t byteOffset) {
    // GLES 3.0 has no base instance, so each mesh batch points the attributes at its own instances.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    constexpr GLsizei stride = kMeshFloats * sizeof(float);
    for (GLuint i = 0; i < 5; ++i) {   // the matrix's four columns, the colour
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(byteOffset + i * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + i, 1);
    }
}

void GlesRenderer::Local::DrawBatch(const Batch& b) {
    if (b.count <= 0) return;
    ApplyState(b.state);
    const bool premultiply = b.state.blended && b.state.src == MaterialState::BlendFactor::One &&
                             b.state.dst == MaterialState::BlendFactor::OneMinusSrcAlpha;
    if (b.sprite) {
        spriteShader.Use();
        glUniform1f(spriteUniforms.premultiply, premultiply ? 1.0f : 0.0f);
        glBindVertexArray(quadVao);
        glDrawElements(GL_TRIANGLES, b.count * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.first) * 6 * sizeof(uint32_t)));
    } else {
        meshShader.Use();
        glUniform1f(meshUniforms.lit, b.state.lit ? 1.0f : 0.0f);
        glUniform1f(meshUniforms.premultiply, premultiply ? 1.0f : 0.0f);
        glBindVertexArray(b.mesh->gl->vao());
        BindInstances(b.byteOffset);
        glDrawElementsInstanced(GL_TRIANGLES, b.mesh->gl->indexCount(), GL_UNSIGNED_INT, nullptr, b.count);
    }
    ++drawCalls;
}

void GlesRenderer::Local::UploadAtlas() {
    FontAtlas& atlas = FontAtlas::Default();
    if (atlas.version() == atlasVersion) return;
    int first = 0, last = 0;
    // Gives the changed rows from first up to but not including last.
    atlas.DirtyRows(first, last);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlas.height() != atlasHeight) {
        // A different height needs new texture storage, so the whole atlas is sent; otherwise the
        // changed rows are enough.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
        atlasHeight = atlas.height();
    } else if (first < last) {
        // One byte per texel puts row 10 of an atlas 512 wide at byte 5120.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas.width(), last - first, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels().data() + static_cast<size_t>(first) * atlas.width());
    }
    atlas.MarkUploaded();
    atlasVersion = atlas.version();
}

void GlesRenderer::Local::DrawLabels() {
    if (labels.empty()) return;
    FontAtlas& atlas = FontAtlas::Default();
    if (!atlas.ok()) return;
    size_t quads = 0;
    int height = 0;
    // Laid out again when the atlas grows under the labels: the earlier labels' glyphs moved.
    for (int pass = 0; pass < 2 && height != atlas.height(); ++pass) {
        height = atlas.height();
        textVertices.clear();
        quads = 0;
        for (const Label& l : labels) {
            glyphQuads.clear();
            // Names and points over the crafts read as the interface's titles do: the display face.
            const Vec2 block =
                atlas.Layout(l.text->text, l.lineHeight, FontAtlas::Align::Center, glyphQuads, FontAtlas::Face::Display);
            // Centred on the object: the block's top-left corner is the layout's origin.
            const Vec2 shift(-block.x * 0.5f, block.y * 0.5f);
            const Color& c = l.text->color;
            for (const FontAtlas::Quad& q : glyphQuads) {
                // A letter of another script comes from the fallback face, a regular weight: drawn
                // heavier it matches the display face's bold beside it, outline and all.
                const float edge = q.fallback ? kFallbackGlyphEdge : kGlyphEdge;
                const Vec2 lo = q.min + shift, hi = q.max + shift;
                const Vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
                const Vec2 uvs[4] = {{q.uvTopLeft.x, q.uvBottomRight.y}, {q.uvBottomRight.x, q.uvBottomRight.y},
                                     {q.uvBottomRight.x, q.uvTopLeft.y}, {q.uvTopLeft.x, q.uvTopLeft.y}};
                for (int k = 0; k < 4; ++k) {
                    const Vec3 p = l.position + cameraRight * corners[k].x + cameraUp * corners[k].y;
                    textVertices.insert(textVertices.end(), {p.x, p.y, p.z, uvs[k].x, uvs[k].y, c.r, c.g, c.b, c.a, edge});
                }
                ++quads;
            }
        }
    }
    UploadAtlas();
    if (quads == 0) return;
    instances += static_cast<int>(quads);

    glBindVertexArray(textVao);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textVertices.size() * sizeof(float)), textVertices.data(), GL_STREAM_DRAW);
    textIndices.Cover(textVao, textIbo, static_cast<GLsizei>(quads));
    textShader.Use();
    glUniformMatrix4fv(textViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glUniform1i(textAtlas, 0);
    glUniform1f(textOutline, 0.16f);
    glUniform4f(textOutlineColor, 0.05f, 0.07f, 0.12f, 0.6f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
}

void GlesRenderer::Local::Screenshots() {
    // Reading the screen back makes the CPU wait for the GPU, so it is done only when someone
    // asked.
    if (screenshots.empty() && captures.empty()) return;
    std::vector<ScreenshotRequest> requests;
    // The callbacks below run over the swapped-out lists, so a request made inside one waits for
    // the next frame and does not upset the loop.
    requests.swap(screenshots);   // a callback may ask for the next one
    std::vector<CaptureDone> looks;
    looks.swap(captures);
    Screenshot shot;
    // One read serves all the requests of this frame.
    const bool read = ReadScreen(shot);
    // The picture is a local of this function, so a callback must copy what it wants to keep. Null
    // tells it the read failed.
    for (CaptureDone& done : looks) done(read ? &shot : nullptr);
    for (ScreenshotRequest& r : requests) {
        std::string error;
        bool ok = false;
        if (!read) {
            error = "screenshot: the screen could not be read";
        } else {
            ok = shot.WritePng(r.path, error);
        }
        if (ok) {
            Log::Info("screenshot written to " + r.path);
        } else {
            Log::Error(error);
        }
        // The callback is optional here, whereas RequestCapture turns empty ones away.
        if (r.done) r.done(ok, error);
    }
}

// ---- GlesRenderer ----

GlesRenderer::GlesRenderer() : local_(std::make_unique<Local>()) {}

// The GL context must still be current if Init had succeeded, because Release deletes GL objects.
GlesRenderer::~GlesRenderer() {
    if (local_->ready) local_->Release();
    // Whoever still waits for a screenshot hears that it will not come.
    for (auto& r : local_->screenshots) {
        if (r.done) r.done(false, "screenshot: the renderer closed first");
    }
    for (auto& done : local_->captures) done(nullptr);
}

// A second call after success does nothing. After a failure the partial set-up is released and
// ready stays false, so Render draws nothing.
bool GlesRenderer::Init(std::string& error) {
    if (local_->ready) return true;
    if (!local_->Init(error)) {
        local_->Release();
        return false;
    }
    return true;
}

void GlesRenderer::Render(Scene& /*scene: its drawing components are in the render world*/) {
    Local& L = *local_;
    if (!L.ready) return;
    ++L.frame;
    L.checkGl = L.frame <= kGlCheckedFirst || L.frame % kGlCheckEvery == 0;
    L.drawCalls = 0;
    L.instances = 0;

    const int width = Screen::width(), height = Screen::height();
    // The scene at the render scale's size; the interface is drawn after it at the window's.
    L.scale.SetCeiling(Screen::dpiScale());
    const float part = std::min(1.0f, L.scale.scale() / std::max(Screen::dpiScale(), 1e-3f));
    L.target.Begin(width, height, static_cast<int>(std::lround(width * part)), static_cast<int>(std::lround(height * part)));
    const int sceneWidth = L.target.width(), sceneHeight = L.target.height();
    const float drawn = Screen::dpiScale() * static_cast<float>(sceneWidth) / static_cast<float>(width);
    if (L.frame > 1 && drawn != L.scaleDrawn) {
        char line[160];
        std::snprintf(line, sizeof line, "renderer: the scene at %.3g pixels per point (%dx%d of %dx%d)", drawn, sceneWidth,
                      sceneHeight, width, height);
        Log::Info(line);
    }
    L.scaleDrawn = drawn;
    glViewport(0, 0, sceneWidth, sceneHeight);
    glDepthMask(GL_TRUE);
    Camera* camera = Camera::main();
    const Color sky = camera ? camera->backgroundColor : kNoCameraSky;
    // A window wider than the play area shows plain sides; the view and its sky fill the box.
    const Rect area = Screen::playArea();
    const bool letterboxed = area.width < static_cast<float>(width) || area.height < static_cast<float>(height);
    if (letterboxed) {
        glClearColor(kLetterbox.r, kLetterbox.g, kLetterbox.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const float sx = static_cast<float>(sceneWidth) / width, sy = static_cast<float>(sceneHeight) / height;
        const GLint x = static_cast<GLint>(std::lround(area.x * sx)), y = static_cast<GLint>(std::lround(area.y * sy));
        const GLsizei w = static_cast<GLsizei>(std::lround(area.width * sx)), h = static_cast<GLsizei>(std::lround(area.height * sy));
        glViewport(x, y, w, h);
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
    }
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (letterboxed) glDisable(GL_SCISSOR_TEST);

    L.frustum = ViewFrustum();
    if (camera) {
        L.viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        L.frustum = ViewFrustum(L.viewProjection);
        L.cameraPosition = camera->transform().position();
        const Quat r = camera->transform().rotation();
        L.cameraRight = r * Vec3(1, 0, 0);
        L.cameraUp = r * Vec3(0, 1, 0);
        L.cameraForward = r * Vec3(0, 0, 1);

        const RenderSettings& look = RenderSettings::Current();
        Vec3 direction = look.defaultSunDirection;
        Color color = look.defaultSunColor;
        float intensity = look.defaultSunIntensity;
        for (Light* light : RenderWorld::Current().lights.Ordered()) {
            if (!light->IsAlive()) continue;
            direction = light->direction();
            color = light->color;
            intensity = light->intensity;
            break;
        }
        L.sunToward = glm::length(direction) > 1e-6f ? -glm::normalize(direction) : Vec3(0, 1, 0);
        L.sunColor = Vec3(color.r, color.g, color.b) * intensity;

        L.Collect(RenderWorld::Current());
        L.BuildBatches();
        L.Upload();
        L.SetCommonUniforms(L.meshShader, L.meshUniforms);
        L.SetCommonUniforms(L.spriteShader, L.spriteUniforms);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);   // meshes are built in code with either winding; nothing is culled
        for (const Local::Batch& b : L.opaqueBatches) L.DrawBatch(b);
        // Blobs lie on the ground and on anything flat at the ground's height (roads, decals):
        // pulled towards the eye in depth so they win over those instead of flickering with them.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        L.DrawBatch(L.blobBatch);
        glDisable(GL_POLYGON_OFFSET_FILL);
        for (const Local::Batch& b : L.blendedBatches) L.DrawBatch(b);
        glBindVertexArray(0);
        L.CheckGl("drawing the scene");
    }
    // The scene into the window's buffer, where the overlay and screenshots find it.
    L.target.End(L.checkGl);
    if (camera) {
        // World text goes over the scene at the window's resolution, as the interface does, so
        // names and points stay sharp whatever the scene's scale (the scene never hides them).
        glViewport(static_cast<GLint>(std::lround(area.x)), static_cast<GLint>(std::lround(area.y)),
                   static_cast<GLsizei>(std::lround(area.width)), static_cast<GLsizei>(std::lround(area.height)));
        L.DrawLabels();
        glBindVertexArray(0);
    }
    glViewport(0, 0, width, height);

    if (L.overlay) {
        L.UploadAtlas();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        L.overlay();
        glBindVertexArray(0);
        L.CheckGl("drawing the overlay");
    }
    L.Screenshots();

    // Meshes whose last owner let go are freed now and then, not every frame.
    if (L.frame % 120 == 0) L.DropFreedMeshes();
}

// The picture is taken at the end of the next Render. When the renderer is not running, the
// callback gets its failure before this returns.
void GlesRenderer::RequestScreenshot(const std::string& path, ScreenshotDone done) {
    if (!local_->ready) {
        Log::Error("screenshot: the renderer is not running");
        if (done) done(false, "screenshot: the renderer is not running");
        return;
    }
    local_->screenshots.push_back({path, std::move(done)});
}

void GlesRenderer::RequestCapture(CaptureDone done) {
    // Empty callbacks stop here, which lets Screenshots and the destructor call each one without a
    // test.
    if (!done) return;
    if (!local_->ready) {
        done(nullptr);
        return;
    }
    local_->captures.push_back(std::move(done));
}

// Reads at once instead of waiting for the end of a frame, so it gives what the bound framebuffer
// holds at the moment of the call.
bool GlesRenderer::CaptureScreen(Screenshot& out) {
    return local_->ready && ReadScreen(out);
}

void GlesRenderer::SetMultisampling(int samples) { local_->target.SetSamples(samples); }

void GlesRenderer::SetRenderScale(const RenderScale& scale) { local_->scale = scale; }
void GlesRenderer::NoteFrameSeconds(double seconds) { local_->scale.Feed(seconds); }
float GlesRenderer::renderScale() const { return local_->scaleDrawn; }

void GlesRenderer::SetOverlay(std::function<void()> overlay) { local_->overlay = std::move(overlay); }
int GlesRenderer::drawCallsLastFrame() const { return local_->drawCalls; }
int GlesRenderer::instancesLastFrame() const { return local_->instances; }
// Gives 0 before Init and after a failed one.
unsigned int GlesRenderer::fontAtlasTexture() const { return local_->atlasTexture; }

// Lets code that draws text outside Render bring the texture up to date first.
void GlesRenderer::SyncFontAtlas() {
    if (local_->ready) local_->UploadAtlas();
}

}  // namespace engine
