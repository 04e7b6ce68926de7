#pragma once
// Shader programs for the 3D view: compiled and linked from source, failures logged.

namespace frontend {

/// The linked program of a vertex and a fragment shader (GLSL 330 core); a compile or link
/// failure writes the driver's message to the log. Needs a current OpenGL context.
unsigned linkProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace frontend
