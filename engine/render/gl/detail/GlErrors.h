#pragma once
#include <string_view>

namespace engine {

// In debug builds, logs every pending OpenGL error naming `pass` and returns false when there
// was one; in release builds it does nothing and returns true (glGetError stalls the driver).
bool CheckGlErrors(std::string_view pass);

}  // namespace engine
