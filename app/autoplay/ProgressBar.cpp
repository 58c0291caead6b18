/*
 * Draws a progress line that overwrites itself, padding with spaces where the new text is shorter.
 */
#include "app/autoplay/ProgressBar.h"

#include <ostream>

namespace app::autoplay {

std::string progress_text(std::size_t done, std::size_t total, const std::string& what, int width) {
  const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 1;
  // 12 of 81 at width 30 fills 360 / 81 = 4 characters; a total of 0 shows a full bar.
  const std::size_t filled = total ? std::min(w, done * w / total) : w;
  return "[" + std::string(filled, '#') + std::string(w - filled, '.') + "] " + std::to_string(done) + "/" +
         std::to_string(total) + " " + what;
}

void ProgressBar::show(std::size_t done, std::size_t total, const std::string& what) {
  std::string text = progress_text(done, total, what);
  const std::size_t length = text.size();
  if (length < last_length_) text.append(last_length_ - length, ' ');  // clear what the last one left
  out_ << '\r' << text;
  last_length_ = length;
  if (done >= total) {
    out_ << '\n';
    last_length_ = 0;
  }
  // Without a line break the text could sit in the stream's buffer, so it is flushed on each call.
  out_.flush();
}

}  // namespace app::autoplay
