#pragma once
// The one door to the OpenGL headers. The desktop's libGL exports every core 3.3 entry point,
// so the prototypes are used directly instead of a loader; the web version draws with WebGL 2
// (OpenGL ES 3.0), which has every call the renderer makes.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
