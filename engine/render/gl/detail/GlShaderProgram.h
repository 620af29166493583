#pragma once
#include <string>
#include <string_view>

#include "engine/render/gl/detail/GlApi.h"

namespace engine {

// Which GLSL the shader texts are compiled as: the desktop's 3.30 core or the phones' ES 3.00.
// The texts are written in the common subset; only the first lines differ.
enum class GlslDialect { Desktop330, Es300 };

// A linked vertex + fragment program. Movable, not copyable; deletes its program.
class GlShaderProgram {
public:
    GlShaderProgram() = default;
    GlShaderProgram(const GlShaderProgram&) = delete;
    GlShaderProgram& operator=(const GlShaderProgram&) = delete;
    GlShaderProgram(GlShaderProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    GlShaderProgram& operator=(GlShaderProgram&& other) noexcept;
    ~GlShaderProgram();

    // The full text: the dialect's version line (and, for ES fragment shaders, the default
    // precision) followed by `body`.
    static std::string Source(GlslDialect dialect, bool fragment, std::string_view body);

    // Compiles and links; false with the driver's log (naming `name`) on failure.
    bool Build(std::string_view name, GlslDialect dialect, std::string_view vertexBody, std::string_view fragmentBody,
               std::string& error);

    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine
