/*
 * Builds a GL program from vertex and fragment source. Construction compiles both shaders, links
 * them and stores the program's id on success, or the driver's messages in error_ on failure.
 */
#include "display/internal/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace display {

namespace {

GLuint compile(GLenum kind, std::string_view source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  const GLchar* text = source.data();
  // The length is passed explicitly because a string_view need not end in a zero byte.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &n);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<std::size_t>(n > 0 ? n : 1));
    glGetShaderInfoLog(shader, n, nullptr, log.data());
    error += (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + std::string(log.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view vertex_source, std::string_view fragment_source) {
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, error_);
  // Compiled even if the vertex shader failed; compile() appends to the error, so one attempt
  // reports both.
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, error_);
  if (vs && fs) {
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) {
      id_ = program;
    } else {
      std::vector<char> log(1024);
      glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
      error_ = "link: " + std::string(log.data());
      glDeleteProgram(program);
    }
  }
  // Shaders attached to a live program are just marked here and go when it is deleted.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

void GlProgram::use() const { glUseProgram(id_); }

// GL ignores uniform writes to location -1, which also covers a name the linker dropped.
int GlProgram::uniform(const char* name) const { return id_ ? glGetUniformLocation(id_, name) : -1; }

}  // namespace display
