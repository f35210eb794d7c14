#pragma once
// GlMesh: the GPU copy of one engine::Mesh — a vertex array with interleaved position, normal and
// colour (40 bytes a vertex) and an index buffer. Private to the GLES renderer, which attaches the
// per-instance attributes (locations 3…7) before each instanced draw.

#include <GLES3/gl3.h>

#include <string>

#include "platform/render/Mesh.h"

namespace engine::gles {

class GlMesh {
public:
    static constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2;

    GlMesh() = default;
    ~GlMesh() { Release(); }
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Copies `mesh` to the GPU, replacing an earlier copy. False (and nothing drawable) for a
    /// mesh that is empty or whose indices point past its vertices; `error` says which.
    bool Upload(const Mesh& mesh, std::string& error);
    void Release();

    GLuint vao() const { return vao_; }
    GLsizei indexCount() const { return indexCount_; }
    bool drawable() const { return vao_ != 0 && indexCount_ > 0; }

private:
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine::gles
