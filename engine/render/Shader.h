#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A shader as materials name it. The drawing client maps names to its own programs; here it is
// the home of PropertyToID, the integer keys of material and property-block values.
class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // 32-bit FNV-1a of the property name: stable, so keys can be cached in statics or computed
    // at compile time ("_Color", "_MainTex", "_EmissionColor" …).
    static constexpr int PropertyToID(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= static_cast<std::uint8_t>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

private:
    std::string name_;
};

}  // namespace engine
