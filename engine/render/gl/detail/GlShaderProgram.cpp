/*
 * Builds a GL program from two shader bodies. Build puts the dialect's header before each body
 * through Source, compiles both stages, links them and takes ownership of the result. Each failure
 * deletes the objects made so far and returns the driver's log in the error text. The object's own
 * program changes only after a successful link.
 */
#include "engine/render/gl/detail/GlShaderProgram.h"

#include <vector>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the closing zero. At least one byte is kept, so a driver with
    // no log yields an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, with the log in `error` and the shader already deleted; on success the
// caller owns the shader.
GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlShaderProgram& GlShaderProgram::operator=(GlShaderProgram&& other) noexcept {
    if (this != &other) {
        // The program held until now is deleted first, since nothing else would free it once id_
        // is overwritten.
        if (id_) glDeleteProgram(id_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

GlShaderProgram::~GlShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

std::string GlShaderProgram::Source(GlslDialect dialect, bool fragment, std::string_view body) {
    // The version directive must come before everything else in the text, so a body cannot carry
    // its own or be put ahead of this line.
    std::string s = dialect == GlslDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
    // ES fragment shaders have no default float precision.
    if (dialect == GlslDialect::Es300 && fragment) s += "precision highp float;\n";
    s += body;
    return s;
}

bool GlShaderProgram::Build(std::string_view name, GlslDialect dialect, std::string_view vertexBody,
                            std::string_view fragmentBody, std::string& error) {
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, Source(dialect, false, vertexBody), log);
    if (!vs) {
        error = "the " + std::string(name) + " vertex shader does not compile: " + log;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, Source(dialect, true, fragmentBody), log);
    if (!fs) {
        glDeleteShader(vs);
        error = "the " + std::string(name) + " fragment shader does not compile: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion and goes away with its program, so both
    // can be let go here whether or not the link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "the " + std::string(name) + " shaders do not link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    // Replacing the old program last means a failed rebuild leaves the previous one usable.
    // Uniform locations belong to one program, so they must be looked up again after this.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    return true;
}

}  // namespace engine
