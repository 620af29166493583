#pragma once
#include "engine/render/Mesh.h"

namespace engine {

// Coarser twins of meshes, for things drawn only a few pixels across: on a software renderer a
// far model's many tiny triangles cost far more than the pixels they cover.
class MeshSimplifier {
public:
    // Vertex clustering: the mesh's box is cut into `cellsAcross` cells along each axis (each
    // axis on its own, so the two faces of a thin part stay apart); the corners falling in one
    // cell meet at their mean, triangles that collapse go, and of those that end on the same
    // cells in the same turn one stays. Each triangle keeps its corners' colours and texture
    // coordinates and is lit flat. Empty when nothing would be left.
    static Mesh Cluster(const Mesh& mesh, int cellsAcross);
};

}  // namespace engine
