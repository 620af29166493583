#pragma once
// The one door to the OpenGL headers. The desktop's libGL exports every core 3.3 entry point,
// so the prototypes are used directly instead of a loader.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
