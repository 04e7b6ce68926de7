#pragma once
// OpenGL 3.3 core entry points. The system's libGL exports them all, so the prototypes are
// enough; no loader is needed.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
