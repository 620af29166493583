/*
 * Turns binary glTF models into a Mesh and writes a Mesh back out as one. Load reads the file and
 * hands its bytes to Parse, which lets tinygltf decode them and then walks the scene's nodes with
 * a Reader that appends each triangle primitive to one mesh. Accessor data is bounds-checked
 * before it is read, and a failure sets the error text and gives no mesh. Reading and writing both
 * mirror x, swap two corners of each triangle and flip the v texture coordinate, so a change to
 * one of these steps has to be made on both sides.
 */
#include "engine/render/MeshFile.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/FromChars.h"

namespace engine {
namespace {

// Roots start at depth 0. The limit also ends the recursion when a node is its own descendant,
// which would otherwise never stop.
constexpr int kMaxNodeDepth = 64;

// Returns false in every case, so a bool method can set the error and leave in one statement.
// Methods that return an optional call it and then return nullopt themselves.
bool Fail(std::string& error, const std::string& name, const std::string& what) {
    error = "model '" + name + "': " + what;
    return false;
}

// Pictures in a model file are not used: they are neither decoded nor kept.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // True tells tinygltf that the picture was dealt with; false would make the whole model fail
    // to load.
    return true;
}

// A model file is read on its own: no buffer or picture beside it is opened.
bool NoFileExists(const std::string&, void*) { return false; }
std::string NoExpandedPath(const std::string&, void*) { return {}; }
// The text goes into tinygltf's error string, which Parse adds to its own message when the load
// fails.
bool NoFileRead(std::vector<unsigned char>*, std::string* err, const std::string&, void*) {
    if (err) *err += "a model file refers to no other file";
    return false;
}
// Fills the write slot of the loader's callbacks. MeshFile::Write uses a separate TinyGLTF object
// and a stream, so exporting does not pass through here.
bool NoFileWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Builds a loader that works only from the bytes it is given. The callbacks must be set before the
// load call, since tinygltf consults them while parsing.
tinygltf::TinyGLTF SealedLoader() {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    loader.SetFsCallbacks({NoFileExists, NoExpandedPath, NoFileRead, NoFileWrite, nullptr});
    return loader;
}

// Where an accessor's elements lie in their buffer, checked to fit it: `components` elements
// of `size` bytes each, `stride` apart; null when they do not fit the file.
const unsigned char* AccessorData(const tinygltf::Model& model, const tinygltf::Accessor& a, std::size_t element,
                                  std::size_t& stride) {
    // Sparse accessors and accessors without a view are refused, because their values do not lie
    // in one plain run of bytes. The test for a negative index comes before the cast, which would
    // turn it into a huge number.
    if (a.sparse.isSparse || a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size())
        return nullptr;
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) return nullptr;
    const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    // A byteStride of 0 means tightly packed, so the elements then follow each other at their own
    // size.
    stride = view.byteStride ? view.byteStride : element;
    // The offset is compared first so that the subtraction after it cannot wrap below zero. A
    // stride shorter than an element is refused, as neighbouring elements would overlap.
    if (stride < element || view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset) return nullptr;
    // The last element needs only its own size, not a full stride. With 36 bytes, element and
    // stride 12, a count of 3 needs 2 · 12 + 12 = 36 and fits; a count of 4 needs 48 and is
    // refused. The division comes first so that a huge count cannot overflow the multiplication.
    if (a.count > 0 && (a.byteOffset > view.byteLength || (a.count - 1) > (view.byteLength - a.byteOffset) / stride ||
                        (a.count - 1) * stride + element > view.byteLength - a.byteOffset))
        return nullptr;
    return data.data() + view.byteOffset + a.byteOffset;
}

// Null for an index outside the model, including a negative one, so callers can pass on an index
// from the file unchecked.
const tinygltf::Accessor* FindAccessor(const tinygltf::Model& model, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < model.accessors.size()
               ? &model.accessors[static_cast<std::size_t>(index)]
               : nullptr;
}

// One accessor's elements as floats (normalised integers scaled to 0 … 1); false when it does
// not fit the file or the expected shape.
bool ReadFloats(const tinygltf::Model& model, int index, int components, std::vector<float>& out) {
    const tinygltf::Accessor* a = FindAccessor(model, index);
    if (!a || tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a->type)) != components) return false;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a->componentType));
    // Integers are accepted only when marked normalised, because the code below scales them to
    // fractions. An unknown component type has no positive size and stops here too.
    if (size <= 0 || (a->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !a->normalized)) return false;
    std::size_t stride = 0;
    const unsigned char* base = AccessorData(model, *a, static_cast<std::size_t>(size * components), stride);
    if (!base) return false;
    // Sized only after AccessorData has checked the count against the buffer, so a false count in
    // the file cannot cause a huge allocation.
    out.resize(a->count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < a->count; ++i)
        for (int k = 0; k < components; ++k) {
            // Interleaved data works through the stride: with a stride of 24 and 4-byte
            // components, component 1 of element 2 starts at 2 · 24 + 4 = 52.
            const unsigned char* p = base + i * stride + static_cast<std::size_t>(k * size);
            float v = 0.0f;
            switch (a->componentType) {
                // Values are copied out with memcpy, since the file's offsets need not give an
                // address aligned for a float.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = static_cast<float>(p[0]) / 255.0f; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t u;
                    std::memcpy(&u, p, 2);
                    v = static_cast<float>(u) / 65535.0f;
                    break;
                }
                default: return false;
            }
            // Refusing NaN and infinity here means the callers can calculate with the values
            // without testing each one again.
            if (!std::isfinite(v)) return false;
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(k)] = v;
        }
    return true;
}

// A primitive's vertex indices (8, 16 or 32 bits); false when they do not fit the file.
bool ReadIndices(const tinygltf::Model& model, int index, std::vector<std::uint32_t>& out) {
    // Indices are single numbers, so a vector type is refused before its components could be
    // mistaken for separate indices.
    const tinygltf::Accessor* a = FindAccessor(model, index);
    if (!a || a->type != TINYGLTF_TYPE_SCALAR) return false;
    std::size_t size = 0;
    switch (a->componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: size = 4; break;
        default: return false;
    }
    std::size_t stride = 0;
    const unsigned char* base = AccessorData(model, *a, size, stride);
    if (!base) return false;
    out.resize(a->count);
    for (std::size_t i = 0; i < a->count; ++i) {
        const unsigned char* p = base + i * stride;
        std::uint32_t v = 0;
        // Narrow indices are widened to 32 bits, so the caller handles one type. Whether an index
        // names an existing vertex is checked later, in Reader::Primitive, which knows the vertex
        // count.
        if (size == 1) v = p[0];
        if (size == 2) {
            std::uint16_t u;
            std::memcpy(&u, p, 2);
            v = u;
        }
        if (size == 4) std::memcpy(&v, p, 4);
        out[i] = v;
    }
    return true;
}

// A node's transform in glTF's own space: its matrix, or translation · rotation · scale.
glm::mat4 LocalMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m(1.0f);
        // Both glTF and glm store matrices by column, so value c · 4 + r goes to m[c][r]; the
        // translation, values 12 to 14, lands in m[3].
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m[c][r] = static_cast<float>(node.matrix[static_cast<std::size_t>(c * 4 + r)]);
        return m;
    }
    // Each step multiplies on the right, so a point is scaled first, then rotated, then moved. A
    // part the node lacks leaves the matrix as it is.
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, Vec3(static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                                   static_cast<float>(node.translation[2])));
    // glTF stores a quaternion as x, y, z, w, while glm's constructor takes w first, hence element
    // 3 in front.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3)
        m = glm::scale(m, Vec3(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                               static_cast<float>(node.scale[2])));
    return m;
}

// Collects the triangles of a node tree into one mesh. It keeps references only, so the model,
// mesh, name and error string must outlive it. After a false result the mesh may be partly filled
// and is to be discarded, as Parse does.
class Reader {
public:
    Reader(const tinygltf::Model& model, Mesh& mesh, const std::string& name, std::string& error)
        : model_(model), mesh_(mesh), name_(name), error_(error) {}

    // Adds the node's mesh and then its children, depth first, passing down the combined
    // transform. Matrices stay in glTF's own space; x is mirrored only when Primitive stores a
    // vertex. A mesh used by several nodes is appended once for each, with that node's transform.
    bool Node(int index, const glm::mat4& parent, int depth) {
        if (index < 0 || static_cast<std::size_t>(index) >= model_.nodes.size())
            return Fail(error_, name_, "a node refers to no node");
        if (depth > kMaxNodeDepth) return Fail(error_, name_, "nodes nest deeper than " + std::to_string(kMaxNodeDepth));
        const tinygltf::Node& node = model_.nodes[static_cast<std::size_t>(index)];
        const glm::mat4 world = parent * LocalMatrix(node);
        if (node.mesh >= 0) {
            if (static_cast<std::size_t>(node.mesh) >= model_.meshes.size())
                return Fail(error_, name_, "a node refers to no mesh");
            for (const tinygltf::Primitive& primitive : model_.meshes[static_cast<std::size_t>(node.mesh)].primitives)
                if (!Primitive(primitive, world)) return false;
        }
        for (int child : node.children)
            if (!Node(child, world, depth + 1)) return false;
        return true;
    }

    // Appends one primitive's vertices, then its triangles, with indices shifted past the vertices
    // already in the mesh. A primitive in another mode than a triangle list adds nothing and still
    // counts as success; a missing mode (-1) means triangles in glTF.
    bool Primitive(const tinygltf::Primitive& primitive, const glm::mat4& world) {
        // Points and lines have no surface to draw or collide with.
        if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) return true;
        const auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end()) return Fail(error_, name_, "a primitive has no positions");
        std::vector<float> p, n, uv, c;
        if (!ReadFloats(model_, position->second, 3, p))
            return Fail(error_, name_, "the positions are not three finite floats a vertex inside the file");
        const std::size_t count = p.size() / 3;
        const std::size_t first = mesh_.vertices.size();
        // Tested before anything is appended, so the mesh never exceeds the limit and the
        // subtraction cannot wrap.
        if (count > MeshFile::kMaxVertices - first)
            return Fail(error_, name_, "more than " + std::to_string(MeshFile::kMaxVertices) + " vertices");
        if (const auto it = primitive.attributes.find("NORMAL"); it != primitive.attributes.end())
            if (!ReadFloats(model_, it->second, 3, n) || n.size() != p.size())
                return Fail(error_, name_, "the normals are not three finite floats a vertex");
        if (const auto it = primitive.attributes.find("TEXCOORD_0"); it != primitive.attributes.end())
            if (!ReadFloats(model_, it->second, 2, uv) || uv.size() != count * 2)
                return Fail(error_, name_, "the texture coordinates are not two numbers a vertex");
        int colorComponents = 0;
        if (const auto it = primitive.attributes.find("COLOR_0"); it != primitive.attributes.end()) {
            const tinygltf::Accessor* colors = FindAccessor(model_, it->second);
            // Anything that is not a four-component colour is read as three, and ReadFloats then
            // refuses it unless it really has three.
            colorComponents = colors && colors->type == TINYGLTF_TYPE_VEC4 ? 4 : 3;
            if (!ReadFloats(model_, it->second, colorComponents, c) || c.size() != count * static_cast<std::size_t>(colorComponents))
                return Fail(error_, name_, "the colours are not three or four numbers a vertex");
        }
        // The material's base colour is baked into the vertex colours by multiplication: a factor
        // of 0.5 and a vertex value of 0.8 store 0.4. White, the start value, changes nothing.
        Color factor(1.0f);
        if (primitive.material >= 0 && static_cast<std::size_t>(primitive.material) < model_.materials.size()) {
            const std::vector<double>& f = model_.materials[static_cast<std::size_t>(primitive.material)].pbrMetallicRoughness.baseColorFactor;
            if (f.size() == 4) factor = Color(static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3]));
        }
        const bool moved = world != glm::mat4(1.0f);
        // The inverse transpose keeps normals perpendicular to the surface when the node scales
        // its axes unequally; the plain matrix would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        // Mesh::uv must be empty or match the vertices one to one. Coordinates are therefore kept
        // only if all earlier vertices have them; when vertices without any came first, later ones
        // are dropped.
        const bool uvs = !uv.empty() && (first == 0 || mesh_.uv.size() == first);
        if (!uvs && !mesh_.uv.empty()) mesh_.uv.resize(first, Vec2(0.0f));
        for (std::size_t i = 0; i < count; ++i) {
            Vec3 v(p[i * 3], p[i * 3 + 1], p[i * 3 + 2]);
            if (moved) v = Vec3(world * glm::vec4(v, 1.0f));
            // Tested after the transform, because finite coordinates can still become huge or
            // overflow once the node's matrix is applied.
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || std::fabs(v.x) > MeshFile::kMaxCoordinate ||
                std::fabs(v.y) > MeshFile::kMaxCoordinate || std::fabs(v.z) > MeshFile::kMaxCoordinate)
                return Fail(error_, name_, "a position is farther than " + std::to_string(static_cast<int>(MeshFile::kMaxCoordinate)) +
                                               " from the origin");
            mesh_.vertices.emplace_back(-v.x, v.y, v.z);
            Vec3 normal(0.0f, 1.0f, 0.0f);
            if (!n.empty()) {
                Vec3 m(n[i * 3], n[i * 3 + 1], n[i * 3 + 2]);
                if (moved) m = normalMatrix * m;
                const Vec3 mirrored(-m.x, m.y, m.z);
                const float length = glm::length(mirrored);
                // A normal of almost no length has no direction and would divide by zero, so
                // straight up takes its place.
                normal = length > 1e-6f ? mirrored / length : Vec3(0, 1, 0);
            }
            mesh_.normals.push_back(normal);
            // glTF measures v from the top of the picture and the mesh from the bottom, so 0.25
            // becomes 0.75.
            if (uvs) mesh_.uv.emplace_back(uv[i * 2], 1.0f - uv[i * 2 + 1]);
            Color color = factor;
            if (colorComponents)
                color = Color(c[i * colorComponents] * factor.r, c[i * colorComponents + 1] * factor.g,
                              c[i * colorComponents + 2] * factor.b,
                              (colorComponents == 4 ? c[i * colorComponents + 3] : 1.0f) * factor.a);
            mesh_.colors.push_back(color);
        }
        // Pads with zeros when this primitive has no coordinates but earlier ones did: 4 vertices
        // with and 3 without give 7 entries, keeping one per vertex.
        if (!uvs && !mesh_.uv.empty()) mesh_.uv.resize(mesh_.vertices.size(), Vec2(0.0f));
        std::vector<std::uint32_t> indices;
        if (primitive.indices >= 0) {
            if (!ReadIndices(model_, primitive.indices, indices))
                return Fail(error_, name_, "the indices are not whole numbers inside the file");
        } else {
            // Without an index list the vertices are taken in order, three to a triangle, so the
            // same code below serves both forms.
            indices.resize(count);
            for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
        }
        if (indices.size() % 3 != 0) return Fail(error_, name_, "a triangle list's index count is not a multiple of three");
        if (indices.size() / 3 > MeshFile::kMaxTriangles - mesh_.indices.size() / 3)
            return Fail(error_, name_, "more than " + std::to_string(MeshFile::kMaxTriangles) + " triangles");
        // The up normals stored above are then only placeholders that Parse replaces once the
        // whole mesh is there.
        if (n.empty()) missingNormals_ = true;
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            // Compared with this primitive's own count before the offset is added; afterwards a
            // wrong index could silently point at another primitive's vertex.
            for (int k = 0; k < 3; ++k)
                if (indices[t + static_cast<std::size_t>(k)] >= count)
                    return Fail(error_, name_, "a triangle names a vertex the primitive does not have");
            // The mirrored x turns the winding: the second and third corners change places.
            mesh_.indices.push_back(static_cast<std::uint32_t>(first) + indices[t]);
            // With 4 vertices already present, corners 0, 1, 2 are stored as 4, 6, 5.
            mesh_.indices.push_back(static_cast<std::uint32_t>(first) + indices[t + 2]);
            mesh_.indices.push_back(static_cast<std::uint32_t>(first) + indices[t + 1]);
        }
        return true;
    }

    bool missingNormals() const { return missingNormals_; }

private:
    const tinygltf::Model& model_;
    Mesh& mesh_;
    const std::string& name_;
    std::string& error_;
    bool missingNormals_ = false;
};

// The value as the four-decimal text of the model files before them reads back, and never -0.
float Quantised(float value) {
    // Rounds by printing and parsing: 1.23456 becomes "1.2346" and then the nearest float to that.
    // A small negative such as -0.00001 prints as "-0.0000", which is replaced so that no minus
    // sign survives.
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
    if (n > 0 && std::string_view(buffer, static_cast<std::size_t>(n)) == "-0.0000") n = std::snprintf(buffer, sizeof buffer, "0.0000");
    float out = 0.0f;
    engine::FromChars(buffer, buffer + n, out);
    return out;
}

// Clamps before scaling, so out-of-range colours cannot wrap around in the byte: 1.5 gives 255,
// -0.2 gives 0 and 0.5 gives 128.
std::uint8_t Channel(float c) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(c, 0.0f), 1.0f) * 255.0f)); }

// Appends a view of `bytes` (padded to four bytes) and an accessor over it; the accessor's index.
int AddAccessor(tinygltf::Model& model, const void* bytes, std::size_t size, int componentType, int type, std::size_t count,
                bool normalized, int target) {
    // The model must already have its first buffer; all views share it.
    std::vector<unsigned char>& data = model.buffers[0].data;
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = size;
    view.target = target;
    const auto* b = static_cast<const unsigned char*>(bytes);
    data.insert(data.end(), b, b + size);
    // The padding stays outside the view's length and lets the next view start on a multiple of
    // four, as floats and 32-bit indices require. Data ending at byte 54 is padded to 56.
    data.resize((data.size() + 3) & ~std::size_t(3), 0);
    model.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(model.bufferViews.size() - 1);
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    accessor.normalized = normalized;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size() - 1);
}

}  // namespace

std::optional<Mesh> MeshFile::Parse(std::string_view bytes, const std::string& name, std::string& error) {
    if (bytes.size() > kMaxBytes) {
        Fail(error, name, "larger than " + std::to_string(kMaxBytes) + " bytes");
        return std::nullopt;
    }
    // A binary glTF file starts with a 12-byte header whose first four bytes are this mark, so
    // other files are turned away before tinygltf sees them.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "glTF") {
        Fail(error, name, "not a glTF binary model (.glb)");
        return std::nullopt;
    }
    tinygltf::Model model;
    std::string err, warn;
    tinygltf::TinyGLTF loader = SealedLoader();
    if (!loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(bytes.size()))) {
        Fail(error, name, "not a readable glTF binary model: " + err);
        return std::nullopt;
    }
    Mesh mesh(name);
    Reader reader(model, mesh, name, error);
    std::vector<int> roots;
    if (!model.scenes.empty()) {
        // tinygltf leaves defaultScene at -1 when the file names none; the first scene is used
        // then.
        const std::size_t scene = model.defaultScene >= 0 ? static_cast<std::size_t>(model.defaultScene) : 0;
        if (scene >= model.scenes.size()) {
            Fail(error, name, "the default scene is not in the file");
            return std::nullopt;
        }
        roots = model.scenes[scene].nodes;
    } else {
        for (std::size_t i = 0; i < model.nodes.size(); ++i) roots.push_back(static_cast<int>(i));
    }
    for (int root : roots)
        if (!reader.Node(root, glm::mat4(1.0f), 0)) return std::nullopt;
    if (mesh.vertices.empty()) {
        Fail(error, name, "no triangles in the default scene");
        return std::nullopt;
    }
    // Needs the complete mesh, vertices and triangles, so it waits until all nodes are read. One
    // primitive without normals is enough to trigger it, and it runs on the whole mesh.
    if (reader.missingNormals()) mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return mesh;
}

std::optional<Mesh> MeshFile::Load(const std::filesystem::path& path, std::string& error, std::string name) {
    // The fallback is the file name without folder or extension: "models/coin.glb" gives "coin".
    // It is set first because the error messages use it.
    if (name.empty()) name = path.stem().string();
    std::error_code ec;
    // The overload with an error code reports a missing file through ec instead of throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        Fail(error, name, "cannot read " + path.string() + ": " + ec.message());
        return std::nullopt;
    }
    // Checked before the string is allocated, so an oversized file is never read into memory.
    // Parse repeats the test for bytes that do not come from a file.
    if (size > kMaxBytes) {
        Fail(error, name, path.string() + " is larger than " + std::to_string(kMaxBytes) + " bytes");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Fewer bytes than the measured size count as a failure, so a file cut short in between is not
    // parsed. An empty file passes here and is refused by Parse.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        Fail(error, name, "cannot read " + path.string());
        return std::nullopt;
    }
    return Parse(bytes, name, error);
}

// Gathers the vertex data into flat arrays, appends them to one buffer through AddAccessor and
// wraps the result in a single primitive, mesh, node and scene. Missing normals are written as
// straight up and missing colours as white, while texture coordinates are left out unless there is
// one per vertex.
std::string MeshFile::Write(const Mesh& mesh) {
    const std::size_t count = mesh.vertices.size();
    const bool hasUv = count > 0 && mesh.uv.size() == count;
    const bool normals = mesh.normals.size() == count;
    const bool colors = mesh.colors.size() == count;
    std::vector<float> positions, normalData, uvData;
    std::vector<std::uint8_t> colorData;
    Vec3 low(0.0f), high(0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        // Mirrored x: glTF's handedness (see the class comment).
        const Vec3 p(-Quantised(mesh.vertices[i].x), Quantised(mesh.vertices[i].y), Quantised(mesh.vertices[i].z));
        // The first vertex sets both corners; starting from zero would stretch the box to the
        // origin for a mesh that lies away from it.
        low = i == 0 ? p : glm::min(low, p);
        high = i == 0 ? p : glm::max(high, p);
        positions.insert(positions.end(), {p.x, p.y, p.z});
        const Vec3 n = normals ? mesh.normals[i] : Vec3(0, 1, 0);
        normalData.insert(normalData.end(), {-Quantised(n.x), Quantised(n.y), Quantised(n.z)});
        if (hasUv) uvData.insert(uvData.end(), {Quantised(mesh.uv[i].x), 1.0f - Quantised(mesh.uv[i].y)});
        const Color c = colors ? mesh.colors[i] : Color(1.0f);
        // Alpha is always written as opaque, so a mesh colour's own alpha does not survive the
        // trip through a file.
        colorData.insert(colorData.end(), {Channel(c.r), Channel(c.g), Channel(c.b), 255});
    }

    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "Icon Rush";
    model.buffers.emplace_back();
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    const int position = AddAccessor(model, positions.data(), positions.size() * sizeof(float), TINYGLTF_COMPONENT_TYPE_FLOAT,
                                     TINYGLTF_TYPE_VEC3, count, false, TINYGLTF_TARGET_ARRAY_BUFFER);
    // glTF requires the bounds on the position accessor. They come from the rounded, mirrored
    // values, so they match the stored floats.
    model.accessors[static_cast<std::size_t>(position)].minValues = {low.x, low.y, low.z};
    model.accessors[static_cast<std::size_t>(position)].maxValues = {high.x, high.y, high.z};
    primitive.attributes["POSITION"] = position;
    primitive.attributes["NORMAL"] = AddAccessor(model, normalData.data(), normalData.size() * sizeof(float),
                                                 TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count, false,
                                                 TINYGLTF_TARGET_ARRAY_BUFFER);
    if (hasUv)
        primitive.attributes["TEXCOORD_0"] = AddAccessor(model, uvData.data(), uvData.size() * sizeof(float),
                                                         TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, count, false,
                                                         TINYGLTF_TARGET_ARRAY_BUFFER);
    primitive.attributes["COLOR_0"] = AddAccessor(model, colorData.data(), colorData.size(), TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                                                  TINYGLTF_TYPE_VEC4, count, true, TINYGLTF_TARGET_ARRAY_BUFFER);
    // The mirrored x turns the winding back to glTF's counter-clockwise front faces.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // Stopping at t + 2 leaves out an incomplete triangle at the end and keeps the reads inside
    // the list.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        indices.insert(indices.end(), {mesh.indices[t], mesh.indices[t + 2], mesh.indices[t + 1]});
    if (count <= 65536) {
        std::vector<std::uint16_t> shorts(indices.begin(), indices.end());
        primitive.indices = AddAccessor(model, shorts.data(), shorts.size() * 2, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                        TINYGLTF_TYPE_SCALAR, shorts.size(), false, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    } else {
        primitive.indices = AddAccessor(model, indices.data(), indices.size() * 4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                                        TINYGLTF_TYPE_SCALAR, indices.size(), false, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    }
    tinygltf::Material material;
    material.name = "VertexColour";
    // glTF multiplies this factor with the vertex colours, so white shows them unchanged. The
    // metallic factor is set because glTF's default is 1, fully metallic.
    material.pbrMetallicRoughness.baseColorFactor = {1.0, 1.0, 1.0, 1.0};
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 1.0;
    model.materials.push_back(material);
    primitive.material = 0;
    tinygltf::Mesh gltfMesh;
    gltfMesh.name = mesh.name;
    gltfMesh.primitives.push_back(primitive);
    model.meshes.push_back(gltfMesh);
    tinygltf::Node node;
    node.name = mesh.name;
    node.mesh = 0;
    model.nodes.push_back(node);
    tinygltf::Scene scene;
    scene.nodes = {0};
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    // The last two arguments turn off indented JSON and select the binary container, the form
    // Parse accepts.
    writer.WriteGltfSceneToStream(&model, out, false, true);
    return out.str();
}

}  // namespace engine
