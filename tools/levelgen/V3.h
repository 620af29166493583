#pragma once

namespace levelgen {

// A position, size or Euler triple as the documents write it.
struct V3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(V3 a, V3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

}  // namespace levelgen
