/*
 * Builds an OpenGL program from two source strings by compiling each stage, linking the pair and
 * logging the driver's message at whichever step fails.
 */
#include "frontend/gl_program.hpp"

#include <string>

#include "engine/log.hpp"
#include "frontend/gl.hpp"

namespace frontend {

namespace {

unsigned compile(GLenum type, const char* source) {
  const unsigned shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[1024];
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    engine::logError(std::string("frontend: shader does not compile: ") + text);
  }
  // The shader name is returned even after a failed compile, so linkProgram still goes on to
  // attach and link it.
  return shader;
}

}  // namespace

unsigned linkProgram(const char* vertex, const char* fragment) {
  const unsigned vs = compile(GL_VERTEX_SHADER, vertex);
  const unsigned fs = compile(GL_FRAGMENT_SHADER, fragment);
  const unsigned program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only flagged for deletion here; OpenGL frees them once the program is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024];
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    engine::logError(std::string("frontend: shader program does not link: ") + text);
  }
  return program;
}

}  // namespace frontend
