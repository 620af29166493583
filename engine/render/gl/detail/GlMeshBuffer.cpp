/*
 * Copies a mesh into GL objects once, so that drawing needs only the vertex array and the index
 * count. The constructor packs eight floats per vertex, uploads them with the indices and records
 * the layout in the vertex array. The object owns its three GL names: a move hands them over and
 * leaves zeros behind, and Release deletes those that are not zero. Building or releasing a filled
 * buffer needs the GL context current.
 */
#include "engine/render/gl/detail/GlMeshBuffer.h"

#include <utility>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

GlMeshBuffer::GlMeshBuffer(const Mesh& mesh) {
    // Meshes without normals are lit with smooth ones made here, once.
    Mesh withNormals;
    const Mesh* source = &mesh;
    // The counts are compared, so a partly filled normal list is replaced as well. The work is
    // done on a copy because the caller's mesh is const.
    if (mesh.normals.size() != mesh.vertices.size()) {
        withNormals = mesh;
        withNormals.RecalculateNormals();
        source = &withNormals;
    }
    std::vector<float> interleaved;
    interleaved.reserve(source->vertices.size() * 8);
    // A uv list of the wrong length is dropped whole and each vertex gets (0, 0), which keeps the
    // layout the same for all meshes.
    const bool hasUv = source->uv.size() == source->vertices.size();
    for (std::size_t i = 0; i < source->vertices.size(); ++i) {
        const Vec3& p = source->vertices[i];
        const Vec3& n = source->normals[i];
        const Vec2 uv = hasUv ? source->uv[i] : Vec2(0.0f);
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    // With 4-byte floats the stride is 32 bytes: position at 0, normal at 12, uv at 24.
    constexpr GLsizei kStride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glGenBuffers(1, &indices_);
    // The vertex array remembers this binding, so it must be made while vao_ is bound and left in
    // place until vao_ is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(source->indices.size() * sizeof(std::uint32_t)),
                 source->indices.data(), GL_STATIC_DRAW);
    indexCount_ = static_cast<GLsizei>(source->indices.size());
    glBindVertexArray(0);
}

GlMeshBuffer::GlMeshBuffer(GlMeshBuffer&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vertices_(std::exchange(other.vertices_, 0)),
      indices_(std::exchange(other.indices_, 0)),
      indexCount_(std::exchange(other.indexCount_, 0)) {}

GlMeshBuffer& GlMeshBuffer::operator=(GlMeshBuffer&& other) noexcept {
    // Without this test a self-move would delete the very names it is about to keep.
    if (this != &other) {
        Release();
        vao_ = std::exchange(other.vao_, 0);
        vertices_ = std::exchange(other.vertices_, 0);
        indices_ = std::exchange(other.indices_, 0);
        indexCount_ = std::exchange(other.indexCount_, 0);
    }
    return *this;
}

GlMeshBuffer::~GlMeshBuffer() { Release(); }

void GlMeshBuffer::Release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (indices_) glDeleteBuffers(1, &indices_);
    vao_ = vertices_ = indices_ = 0;
    indexCount_ = 0;
}

}  // namespace engine
