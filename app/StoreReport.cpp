/*
 * Turns each store change into one line of text and writes it to a descriptor named by the
 * environment. The observer installed at the end builds its line with store_report_line, which
 * passes keys and values through hex so that spaces or newlines in them cannot split a field.
 */
#include "app/StoreReport.h"

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace app {

namespace {

std::string hex(std::string_view bytes) {
  if (bytes.empty()) return "-";
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // As unsigned char, a byte above 127 still gives indexes from 0 to 15; 'z' (0x7a) becomes 7a.
    const auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string value_text(const engine::PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) {
    std::uint32_t bits = 0;
    // The bits keep the float exact where decimal text could round it: 1.0f gives 1065353216.
    std::memcpy(&bits, f, sizeof bits);
    return std::to_string(bits);
  }
  return std::get<std::string>(value);
}

}  // namespace

std::string store_report_line(const engine::PrefChange& change) {
  using engine::PrefChange;
  std::string line = change.stage == PrefChange::Stage::Writing ? "W " : "K ";
  switch (change.kind) {
    case PrefChange::Kind::Set:
      line += "S " + hex(change.key) + " " + std::to_string(engine::stored_tag(engine::pref_type(*change.value))) + " " +
              hex(value_text(*change.value));
      break;
    case PrefChange::Kind::Remove: line += "R " + hex(change.key); break;
    case PrefChange::Kind::RemoveAll: line += "A -"; break;
  }
  return line + "\n";
}

bool report_store_changes_from_environment() {
  const char* named = std::getenv("TORQUEBOUND_STORE_REPORT_FD");
  if (!named || !*named) return false;
  int fd = -1;
  const std::string_view text(named);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), fd);
  // The whole text must be a number from 0 up: 7x stops before the end and -1 is negative, so both
  // are refused.
  if (ec != std::errc() || end != text.data() + text.size() || fd < 0) return false;
  engine::PrefStore::observe_changes([fd](const engine::PrefChange& change) {
    const std::string line = store_report_line(change);
    // One write per line; a full pipe blocks the game rather than losing a report.
    std::size_t done = 0;
    // write may take only part of the line, so each pass goes on from the first byte not yet
    // written.
    while (done < line.size()) {
      const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  });
  return true;
}

}  // namespace app
