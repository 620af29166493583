#pragma once
#include <cstdint>

#include "engine/render/gl/detail/GlApi.h"

namespace engine {

class Mesh;

// One mesh uploaded: a vertex array with interleaved position, normal and uv (attributes 0, 1,
// 2) and its index buffer. The per-instance attributes are pointed at the frame's instance
// buffer by whoever draws. Movable, not copyable.
class GlMeshBuffer {
public:
    GlMeshBuffer() = default;
    explicit GlMeshBuffer(const Mesh& mesh);
    GlMeshBuffer(const GlMeshBuffer&) = delete;
    GlMeshBuffer& operator=(const GlMeshBuffer&) = delete;
    GlMeshBuffer(GlMeshBuffer&& other) noexcept;
    GlMeshBuffer& operator=(GlMeshBuffer&& other) noexcept;
    ~GlMeshBuffer();

    GLuint vertexArray() const { return vao_; }
    GLsizei indexCount() const { return indexCount_; }

private:
    void Release();

    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine
