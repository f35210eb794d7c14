/*
 * Turns a mesh in memory into a vertex array with one interleaved vertex buffer and one index
 * buffer. Upload releases the earlier copy, checks the mesh and only then creates GL objects, so a
 * rejected mesh leaves all handles and the index count at zero.
 */
#include "platform/render/gles/GlMesh.h"

#include <vector>

namespace engine::gles {

bool GlMesh::Upload(const Mesh& mesh, std::string& error) {
    Release();
    const size_t n = mesh.positions.size();
    if (n == 0 || mesh.indices.empty()) {
        error = "mesh '" + mesh.name + "' is empty";
        return false;
    }
    for (uint32_t i : mesh.indices) {
        // With 3 vertices the valid indices are 0 to 2. An index of 3 would make the GPU fetch
        // past the vertex buffer.
        if (i >= n) {
            error = "mesh '" + mesh.name + "' has an index past its " + std::to_string(n) + " vertices";
            return false;
        }
    }
    // Normals and colours shorter than the positions (a half-built mesh) read as up and white
    // rather than past the end of their arrays.
    std::vector<float> data;
    data.reserve(n * 10);
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = mesh.positions[i];
        const Vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0, 1, 0);
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        data.insert(data.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, c.r, c.g, c.b, c.a});
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(kNormal);
    // Offsets follow the packing order above: position at byte 0, normal at 12, colour at 24, next
    // vertex at 40.
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // The index buffer binding is stored in the vertex array, so this must happen before the array
    // is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<GLsizei>(mesh.indices.size());
    return true;
}

void GlMesh::Release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    // Zeroed handles let Release run again, from the next Upload or the destructor, without
    // deleting twice.
    vao_ = vbo_ = ibo_ = 0;
    indexCount_ = 0;
}

}  // namespace engine::gles
