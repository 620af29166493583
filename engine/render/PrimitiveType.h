#pragma once
#include <string_view>

namespace engine {

// Built-in shapes, sized as common engines make them: Box 1 × 1 × 1; Sphere diameter 1;
// Capsule and Cylinder diameter 1, height 2 along y; Plane 10 × 10 on xz facing +y;
// Quad 1 × 1 on xy facing −z. All centred on the origin.
enum class PrimitiveType { None, Box, Sphere, Capsule, Cylinder, Plane, Quad };

// How finely the round shapes are made (Box, Plane and Quad are the same in both).
enum class PrimitiveDetail { Full, Low };

constexpr std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::None: return "None";
        case PrimitiveType::Box: return "Box";
        case PrimitiveType::Sphere: return "Sphere";
        case PrimitiveType::Capsule: return "Capsule";
        case PrimitiveType::Cylinder: return "Cylinder";
        case PrimitiveType::Plane: return "Plane";
        case PrimitiveType::Quad: return "Quad";
    }
    return "None";
}

// False (and `out` unchanged) for a name that is not a shape.
constexpr bool ParsePrimitiveType(std::string_view name, PrimitiveType& out) {
    constexpr PrimitiveType all[] = {PrimitiveType::None,     PrimitiveType::Box,   PrimitiveType::Sphere,
                                     PrimitiveType::Capsule,  PrimitiveType::Cylinder, PrimitiveType::Plane,
                                     PrimitiveType::Quad};
    for (PrimitiveType t : all)
        if (PrimitiveTypeName(t) == name) {
            out = t;
            return true;
        }
    return false;
}

}  // namespace engine
