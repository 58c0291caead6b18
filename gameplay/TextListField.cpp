/*
 * Turns a list of texts into one string and back, splitting at the separator that joining puts in.
 */
#include "gameplay/TextListField.h"

namespace game {

namespace {
constexpr std::string_view kSeparator = " | ";
}

std::string join_texts(const std::vector<std::string>& texts) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i) out += kSeparator;
    out += texts[i];
  }
  return out;
}

std::vector<std::string> split_texts(std::string_view text) {
  std::vector<std::string> out;
  // Without this, empty text would give one empty entry instead of none.
  if (text.empty()) return out;
  for (;;) {
    const std::size_t at = text.find(kSeparator);
    // For the last entry `at` is npos, so substr takes all that remains.
    out.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return out;
    text.remove_prefix(at + kSeparator.size());
  }
}

}  // namespace game
