#pragma once
#include <string>
#include <string_view>

namespace display {

// A linked GLSL 330 program. A shader that fails to compile or link leaves the program
// invalid with the compiler's log in `error()`; drawing with it draws nothing.
class GlProgram {
 public:
  GlProgram(std::string_view vertex_source, std::string_view fragment_source);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool valid() const { return id_ != 0; }
  const std::string& error() const { return error_; }
  unsigned id() const { return id_; }
  void use() const;
  int uniform(const char* name) const;

 private:
  unsigned id_ = 0;
  std::string error_;
};

}  // namespace display
