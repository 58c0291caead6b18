#pragma once
// A one-line progress bar for a terminal: "[#######.............] 12/81 level 12", redrawn in
// place with a carriage return; finished with a line break.
#include <cstddef>
#include <iosfwd>
#include <string>

namespace app::autoplay {

// The bar's text for `done` of `total` steps, `width` characters of bar.
std::string progress_text(std::size_t done, std::size_t total, const std::string& what, int width = 30);

class ProgressBar {
 public:
  explicit ProgressBar(std::ostream& out) : out_(out) {}
  void show(std::size_t done, std::size_t total, const std::string& what);

 private:
  std::ostream& out_;
  std::size_t last_length_ = 0;
};

}  // namespace app::autoplay
