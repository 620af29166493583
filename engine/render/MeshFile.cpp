#include "engine/render/MeshFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/core/FromChars.h"

namespace engine {
namespace {

// Walks the text line by line and token by token, counting lines for the messages.
class Reader {
public:
    Reader(std::string_view text, const std::string& name) : text_(text), name_(name) {}

    bool NextLine() {
        if (pos_ >= text_.size()) return false;
        const std::size_t end = text_.find('\n', pos_);
        line_ = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
        if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
        pos_ = end == std::string_view::npos ? text_.size() : end + 1;
        ++lineNumber_;
        return true;
    }
    std::string_view Token() {
        while (!line_.empty() && (line_.front() == ' ' || line_.front() == '\t')) line_.remove_prefix(1);
        std::size_t n = 0;
        while (n < line_.size() && line_[n] != ' ' && line_[n] != '\t') ++n;
        const std::string_view token = line_.substr(0, n);
        line_.remove_prefix(n);
        return token;
    }
    bool AtLineEnd() {
        while (!line_.empty() && (line_.front() == ' ' || line_.front() == '\t')) line_.remove_prefix(1);
        return line_.empty();
    }
    bool Fail(std::string& error, const std::string& what) const {
        error = "model '" + name_ + "': line " + std::to_string(lineNumber_) + ": " + what;
        return false;
    }

private:
    std::string_view text_;
    const std::string& name_;
    std::string_view line_;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
};

bool ParseFloat(std::string_view token, float& out) {
    if (token.empty()) return false;
    const auto [end, ec] = engine::FromChars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && end == token.data() + token.size() && std::isfinite(out);
}

bool ParseCount(std::string_view token, std::size_t limit, std::size_t& out) {
    if (token.empty()) return false;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && end == token.data() + token.size() && out <= limit;
}

// "keyword N" with N up to `limit`.
bool ReadHeader(Reader& r, std::string_view keyword, std::size_t limit, std::size_t& count, std::string& error) {
    if (!r.NextLine()) return r.Fail(error, std::string("the file ends before \"") + std::string(keyword) + "\"");
    if (r.Token() != keyword) return r.Fail(error, std::string("expected \"") + std::string(keyword) + " N\"");
    if (!ParseCount(r.Token(), limit, count) || !r.AtLineEnd())
        return r.Fail(error, std::string("the ") + std::string(keyword) + " count must be a whole number up to " +
                                 std::to_string(limit));
    return true;
}

bool ReadColor(std::string_view token, Color& out) {
    if (token.size() != 6) return false;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + 6, value, 16);
    if (ec != std::errc() || end != token.data() + 6) return false;
    out = Color(static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
                static_cast<float>(value & 0xFF) / 255.0f, 1.0f);
    return true;
}

// Fixed decimals, and never "-0.0000", so the same mesh is the same text everywhere.
void AppendNumber(std::string& out, float value) {
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
    if (n > 0 && std::string_view(buffer, static_cast<std::size_t>(n)) == "-0.0000") n = std::snprintf(buffer, sizeof buffer, "0.0000");
    out.append(buffer, static_cast<std::size_t>(n));
}

int Channel(float c) { return static_cast<int>(std::lround(std::fmin(std::fmax(c, 0.0f), 1.0f) * 255.0f)); }

}  // namespace

std::optional<Mesh> MeshFile::Parse(std::string_view text, const std::string& name, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = "model '" + name + "': larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    Reader r(text, name);
    if (!r.NextLine() || r.Token() != "model-mesh") {
        r.Fail(error, "not a model file (it must start with \"model-mesh 1\")");
        return std::nullopt;
    }
    const std::string_view version = r.Token();
    if ((version != "1" && version != "2") || !r.AtLineEnd()) {
        r.Fail(error, "unknown model file version (this game reads versions 1 and 2)");
        return std::nullopt;
    }
    const bool withUv = version == "2";
    Mesh mesh(name);
    std::size_t vertexCount = 0;
    if (!ReadHeader(r, "vertices", kMaxVertices, vertexCount, error)) return std::nullopt;
    mesh.vertices.reserve(vertexCount);
    mesh.normals.reserve(vertexCount);
    mesh.colors.reserve(vertexCount);
    if (withUv) mesh.uv.reserve(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        if (!r.NextLine()) {
            r.Fail(error, "the file ends after " + std::to_string(i) + " of " + std::to_string(vertexCount) + " vertices");
            return std::nullopt;
        }
        float f[6];
        for (float& v : f)
            if (!ParseFloat(r.Token(), v) || std::fabs(v) > kMaxCoordinate) {
                r.Fail(error, "a vertex needs six finite numbers (position and normal) within " +
                                  std::to_string(static_cast<int>(kMaxCoordinate)));
                return std::nullopt;
            }
        float uv[2] = {0.0f, 0.0f};
        if (withUv)
            for (float& v : uv)
                if (!ParseFloat(r.Token(), v) || std::fabs(v) > kMaxCoordinate) {
                    r.Fail(error, "a vertex of version 2 has two finite texture coordinates after its normal");
                    return std::nullopt;
                }
        Color c;
        if (!ReadColor(r.Token(), c) || !r.AtLineEnd()) {
            r.Fail(error, "a vertex ends with its colour as RRGGBB in hexadecimal");
            return std::nullopt;
        }
        mesh.vertices.emplace_back(f[0], f[1], f[2]);
        const Vec3 n(f[3], f[4], f[5]);
        const float length = glm::length(n);
        mesh.normals.push_back(length > 1e-6f ? n / length : Vec3(0, 1, 0));
        mesh.colors.push_back(c);
        if (withUv) mesh.uv.emplace_back(uv[0], uv[1]);
    }
    std::size_t triangleCount = 0;
    if (!ReadHeader(r, "triangles", kMaxTriangles, triangleCount, error)) return std::nullopt;
    mesh.indices.reserve(triangleCount * 3);
    for (std::size_t i = 0; i < triangleCount; ++i) {
        if (!r.NextLine()) {
            r.Fail(error, "the file ends after " + std::to_string(i) + " of " + std::to_string(triangleCount) + " triangles");
            return std::nullopt;
        }
        for (int k = 0; k < 3; ++k) {
            std::size_t index = 0;
            if (!ParseCount(r.Token(), vertexCount == 0 ? 0 : vertexCount - 1, index) || vertexCount == 0) {
                r.Fail(error, "a triangle needs three vertex indices from 0 to " +
                                  std::to_string(vertexCount == 0 ? 0 : vertexCount - 1));
                return std::nullopt;
            }
            mesh.indices.push_back(static_cast<std::uint32_t>(index));
        }
        if (!r.AtLineEnd()) {
            r.Fail(error, "a triangle has exactly three indices");
            return std::nullopt;
        }
    }
    while (r.NextLine())
        if (!r.AtLineEnd()) {
            r.Fail(error, "text after the last triangle");
            return std::nullopt;
        }
    mesh.RecalculateBounds();
    return mesh;
}

std::optional<Mesh> MeshFile::Load(const std::filesystem::path& path, std::string& error, std::string name) {
    if (name.empty()) name = path.stem().string();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "model '" + name + "': cannot read " + path.string() + ": " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxBytes) {
        error = "model '" + name + "': " + path.string() + " is larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        error = "model '" + name + "': cannot read " + path.string();
        return std::nullopt;
    }
    return Parse(text, name, error);
}

std::string MeshFile::Write(const Mesh& mesh) {
    const bool uv = !mesh.vertices.empty() && mesh.uv.size() == mesh.vertices.size();
    std::string out = std::string("model-mesh ") + (uv ? "2" : "1") + "\nvertices " + std::to_string(mesh.vertices.size()) + "\n";
    const bool normals = mesh.normals.size() == mesh.vertices.size();
    const bool colors = mesh.colors.size() == mesh.vertices.size();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3& p = mesh.vertices[i];
        const Vec3 n = normals ? mesh.normals[i] : Vec3(0, 1, 0);
        for (float v : {p.x, p.y, p.z, n.x, n.y, n.z}) {
            AppendNumber(out, v);
            out += ' ';
        }
        if (uv)
            for (float v : {mesh.uv[i].x, mesh.uv[i].y}) {
                AppendNumber(out, v);
                out += ' ';
            }
        const Color c = colors ? mesh.colors[i] : Color(1.0f);
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", Channel(c.r), Channel(c.g), Channel(c.b));
        out += hex;
        out += '\n';
    }
    out += "triangles " + std::to_string(mesh.indices.size() / 3) + "\n";
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        out += std::to_string(mesh.indices[i]) + ' ' + std::to_string(mesh.indices[i + 1]) + ' ' +
               std::to_string(mesh.indices[i + 2]) + '\n';
    return out;
}

}  // namespace engine
