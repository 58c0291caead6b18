/*
 * Escapes text for display and shortens it for messages. The escaping loop decodes one sequence at
 * the front of the view, copies or escapes it, then advances by the bytes consumed. Shortening is
 * independent and escapes nothing.
 */
#include "engine/core/Printable.h"

#include <cstdint>

namespace engine {
namespace {

// The code point of the well-formed UTF-8 sequence at the start of `s`, and its length; a
// length of 0 for a byte that does not start one.
struct Decoded {
  std::uint32_t cp = 0;
  std::size_t length = 0;
};

// Reads s[0] at once, so the view must not be empty.
Decoded decode(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  std::size_t n;
  std::uint32_t cp;
  if (b0 < 0x80) return {b0, 1};
  // C0 and C1 could only start overlong forms of ASCII, so two-byte sequences need no overlong
  // test below.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    cp = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    cp = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    cp = b0 & 0x07u;
  } else {
    return {};
  }
  if (s.size() < n) return {};
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return {};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3Fu);
  }
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF) return {};
  return {cp, n};
}

bool is_format_control(std::uint32_t cp) {
  return (cp >= 0x80 && cp <= 0x9F) || cp == 0x061C || cp == 0x200E || cp == 0x200F ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

// "\x" and two hex digits for a byte, "\u" and four for a code point.
void append_escape(std::string& out, char kind, unsigned value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += '\\';
  out += kind;
  // Starts at the highest digit: 0x1b with 'x' gives 1 then b, while 'u' starts at shift 12 for
  // four digits.
  for (int shift = kind == 'x' ? 4 : 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xFu];
}

}  // namespace

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const Decoded d = decode(text);
    if (d.length == 0) {
      append_escape(out, 'x', static_cast<unsigned char>(text[0]));
      // Only one byte is dropped, so a valid character right after a bad byte is still decoded.
      text.remove_prefix(1);
      continue;
    }
    switch (d.cp) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (d.cp < 0x20 || d.cp == 0x7F) {
          append_escape(out, 'x', d.cp);
        } else if (is_format_control(d.cp)) {
          append_escape(out, 'u', d.cp);
        } else {
          out.append(text.substr(0, d.length));
        }
    }
    text.remove_prefix(d.length);
  }
  return out;
}

std::string excerpt(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return std::string(text);
  // text[cut] is the first byte left out; while it is a continuation byte the cut moves back. With
  // a limit of 64 and a two-byte character at 63 and 64, the cut becomes 63.
  std::size_t cut = max_bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace engine
