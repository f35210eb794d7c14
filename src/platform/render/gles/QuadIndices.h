#pragma once
// QuadIndices: the element buffer of a vertex array that draws quads of four vertices each, quad q
// being vertices 4q … 4q + 3 in a fixed pattern of two triangles. It is made for as many quads as
// a frame has asked for and doubled when one asks for more, so frames draw from it without
// building anything. Private to the GLES renderers.

#include <GLES3/gl3.h>

#include <array>
#include <cstdint>

namespace engine::gles {

class QuadIndices {
public:
    /// `triangles`: the six corners (0…3) of a quad's two triangles, in drawing order.
    QuadIndices(std::array<uint32_t, 6> triangles, GLsizei fewest) : triangles_(triangles), fewest_(fewest) {}

    /// Makes the element buffer `buffer` of `vao` hold at least `quads` quads. Leaves `vao` bound.
    void Cover(GLuint vao, GLuint buffer, GLsizei quads);
    /// Forgets what the buffer holds (its GL objects were deleted).
    void Reset() { quads_ = 0; }

private:
    std::array<uint32_t, 6> triangles_;
    GLsizei fewest_;
    GLsizei quads_ = 0;
};

}  // namespace engine::gles
