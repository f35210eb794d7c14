#pragma once
// GlShader: one linked GLES 3.0 program and its uniform locations. Private to the GLES renderer.

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace engine::gles {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    /// Compiles and links; false with the driver's log in `error` (prefixed with `name`).
    bool Build(const char* name, const std::string& vertexSource, const std::string& fragmentSource, std::string& error);
    void Use() const { glUseProgram(program_); }
    /// The location of a uniform (-1 when the program has none of that name: setting it is a no-op).
    GLint Uniform(const char* name);
    GLuint program() const { return program_; }

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::gles
