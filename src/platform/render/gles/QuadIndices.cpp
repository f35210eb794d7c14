/*
 * Fills a vertex array's element buffer with quad indices and grows it by doubling, so a request
 * the buffer already covers only binds the vertex array.
 */
#include "platform/render/gles/QuadIndices.h"

#include <algorithm>
#include <vector>

namespace engine::gles {

void QuadIndices::Cover(GLuint vao, GLuint buffer, GLsizei quads) {
    glBindVertexArray(vao);   // the element buffer binding is the vertex array's
    if (quads <= quads_) return;
    GLsizei capacity = std::max(fewest_, quads_);
    while (capacity < quads) capacity *= 2;
    std::vector<uint32_t> indices;
    indices.reserve(static_cast<size_t>(capacity) * 6);
    for (uint32_t q = 0; q < static_cast<uint32_t>(capacity); ++q) {
        // With corners 0, 1, 2, 0, 2, 3, quad 2 gives 8, 9, 10, 8, 10, 11.
        for (const uint32_t corner : triangles_) indices.push_back(q * 4 + corner);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    quads_ = capacity;
}

}  // namespace engine::gles
