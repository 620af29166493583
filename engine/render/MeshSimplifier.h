#pragma once
#include "engine/render/Mesh.h"

namespace engine {

// Coarser twins of meshes, for things drawn only a few pixels across: on a software renderer a
// far model's many tiny triangles cost far more than the pixels they cover.
class MeshSimplifier {
public:
    // meshoptimizer's sloppy simplifier, aiming at `targetTriangles` and deforming the shape by
    // at most `maxError` of its size along each axis (each axis measured on its own, so the two
    // faces of a thin part stay apart). Each kept triangle keeps its corners' positions, colours
    // and texture coordinates and is lit flat. Empty when nothing would be left.
    static Mesh Simplify(const Mesh& mesh, int targetTriangles, float maxError);
};

}  // namespace engine
