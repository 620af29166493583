/*
 * Drains OpenGL's queue of pending errors and logs each code in hex with the pass that came
 * before; release builds skip the query.
 */
#include "engine/render/gl/detail/GlErrors.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/detail/GlApi.h"

namespace engine {

bool CheckGlErrors(std::string_view pass) {
#ifdef NDEBUG
    (void)pass;
    return true;
#else
    bool clean = true;
    // The loop is bounded: a lost context can report errors forever.
    for (int i = 0; i < 16; ++i) {
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        clean = false;
        char hex[8];
        // Eight digits hold the largest 32-bit code; to_chars adds no terminator.
        const auto end = std::to_chars(hex, hex + sizeof hex, e, 16).ptr;
        Log::Error("OpenGL error 0x" + std::string(hex, end) + " after the " + std::string(pass));
    }
    return clean;
#endif
}

}  // namespace engine
