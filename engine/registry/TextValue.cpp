/*
 * Parses booleans, whole numbers and lists of floats for the TextCodec types, and joins floats
 * back into text. Numbers are trimmed and stripped of a plus sign, then given to from_chars, which
 * does not depend on the locale; a read succeeds only if it uses up the whole text.
 */
#include "engine/registry/TextValue.h"

#include <algorithm>
#include <cctype>

namespace engine {

const char* describe(ValueKind kind) {
  switch (kind) {
    case ValueKind::None: return "nothing";
    case ValueKind::Bool: return "True or False";
    case ValueKind::Int: return "a whole number";
    case ValueKind::Float: return "a number";
    case ValueKind::String: return "a text";
    case ValueKind::Object: return "the path of an object";
    case ValueKind::Vec2: return "two numbers";
    case ValueKind::Vec3: return "three numbers";
    case ValueKind::Vec4: return "four numbers";
    case ValueKind::Rgba: return "four numbers (r g b a)";
  }
  return "a value";
}

namespace detail {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t'; }

// from_chars reads neither a leading '+' nor surrounding spaces; a number written by a person
// may have either.
std::string_view number_text(std::string_view s) {
  s = trim(s);
  // "+5" becomes "5". A lone "+" and "+-5" are left as they are, so that from_chars rejects them.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  return s;
}

template <class N>
bool parse_whole(std::string_view s, N& out) {
  s = number_text(s);
  if (s.empty()) return false;
  // from_chars stores the leading digits before the end is checked: "12x" puts 12 in out and still
  // returns false. Callers should pass a local and copy it on success.
  const auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc{} && res.ptr == s.data() + s.size();
}

template <class F>
bool parse_real(std::string_view s, F& out) {
  s = number_text(s);
  if (s.empty()) return false;
  F v{};
  const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars accepts "inf" and "nan", so the finite test is what refuses them. Parsing into v
  // keeps this function from touching out on failure.
  if (res.ec != std::errc{} || res.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

// The result is a view into the caller's characters and is valid only as long as they are. Line
// breaks are not stripped.
std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

bool parse_bool(std::string_view s, bool& out) {
  s = trim(s);
  std::string lower(s);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "true" || lower == "1") {
    out = true;
    return true;
  }
  if (lower == "false" || lower == "0") {
    out = false;
    return true;
  }
  return false;
}

bool parse_int64(std::string_view s, std::int64_t& out) { return parse_whole(s, out); }
bool parse_uint64(std::string_view s, std::uint64_t& out) {
  if (!number_text(s).empty() && number_text(s).front() == '-') return false;
  return parse_whole(s, out);
}

// Takes one number per turn. With count 3, "1 2" fails on an empty third part; with count 2, "1 2
// 3" leaves "3" over and fails at the final test.
bool parse_floats(std::string_view s, float* out, int count) {
  s = trim(s);
  for (int i = 0; i < count; ++i) {
    // npos is the largest size_t, so min picks the nearer separator and gives npos only when
    // neither is left.
    const std::size_t end = std::min(s.find(' '), s.find('\t'));
    const std::string_view part = s.substr(0, end);
    if (!parse_real(part, out[i])) return false;
    s = end == std::string_view::npos ? std::string_view() : trim(s.substr(end));
  }
  return s.empty();
}

std::string join_floats(const float* values, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (i) out += ' ';
    out += text::of(values[i]);
  }
  return out;
}

}  // namespace detail

// Defined here because parse_real is visible only in this source file.
bool TextCodec<double>::read(std::string_view s, double& out, World&) { return detail::parse_real(s, out); }

}  // namespace engine
