/*
 * Compiles and links a vertex and fragment shader pair into a program and caches its uniform
 * locations. Build swaps the new program in only after a successful link, so a failed attempt
 * leaves the previous program and its cache usable.
 */
#include "platform/render/gles/GlShader.h"

#include <vector>

namespace engine::gles {

namespace {
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating null, so 1 means an empty log.
    if (length <= 1) return "(no log)";
    std::vector<char> log(static_cast<size_t>(length));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

// Returns 0 on failure, with the shader object already deleted and the driver's log in error.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const char* name, const std::string& vertexSource, const std::string& fragmentSource, std::string& error) {
    std::string why;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, why);
    // Skipped when the vertex stage failed, so why keeps the first failure.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, why) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string(name) + " " + why;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; it goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = std::string(name) + " link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program and may differ in the next.
    uniforms_.clear();
    return true;
}

// A name the program lacks is cached as -1, which glUniform calls silently ignore.
GLint GlShader::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine::gles
