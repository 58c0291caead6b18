/*
 * Builds the text of flags, numbers and composite patterns. The floating-point forms share one
 * helper that takes digits and exponent from std::to_chars and then places the decimal point
 * itself. format() walks its pattern once and resolves each field to an Arg, which visits its
 * variant to reach of() or padded(). Nothing is kept between calls, and a malformed field is
 * copied through instead of raising an error.
 */
#include "engine/text/ExactText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine::text {

namespace {

// Lays out the shortest round-trip digits of a finite value. `precision` is the type's number of
// significant digits: a whole part longer than that (and than the digits themselves) switches to
// the exponent form, as does a value below 0.0001.
template <class F>
std::string shortest(F value, int precision) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // A negative zero (a rotation read back, a product with -1) is no different to a reader.
  if (value == 0) return "0";

  // Scientific gives the digits and the exponent without guessing at the layout: "-1.25e+02".
  std::array<char, 64> buf{};
  // The shortest form of a double takes about two dozen characters at most, so it fits the 64 here
  // and res.ec is not tested.
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
  const std::string_view sci(buf.data(), static_cast<std::size_t>(res.ptr - buf.data()));

  const bool negative = sci.front() == '-';
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0)))
    if (c != '.') digits += c;
  // atoi accepts the plus sign that to_chars writes, as in "+02"; std::from_chars would reject it.
  const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  const int count = static_cast<int>(digits.size());
  // 12.5 arrives as "1.25e+01": digits "125", exponent 1, scale 2, so the point goes after two
  // digits. 0.05 has scale -1, which asks for one zero after the point.
  const int scale = exponent + 1;  // digits before the decimal point

  std::string out = negative ? "-" : "";
  // 0.0001 has scale -3 and is still written out, while 0.00001 has scale -4 and becomes "1E-05".
  // At the other end 2e9f has scale 10, above max(1, 9), and becomes "2E+09".
  if (scale > std::max(count, precision) || scale < -3) {
    out += digits.front();
    if (count > 1) out += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (scale <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
  } else if (count <= scale) {
    // 2500 has digits "25" and scale 4, so two zeros fill up the whole part.
    out += digits + std::string(static_cast<std::size_t>(scale - count), '0');
  } else {
    const auto whole = static_cast<std::size_t>(scale);
    out += digits.substr(0, whole) + "." + digits.substr(whole);
  }
  return out;
}

}  // namespace

std::string of(bool value) { return value ? "True" : "False"; }
std::string of(float value) { return shortest(value, 9); }
std::string of(double value) { return shortest(value, 15); }
std::string of(std::int64_t value) { return std::to_string(value); }
std::string of(std::uint64_t value) { return std::to_string(value); }

std::string padded(double value, int digits) {
  if (!std::isfinite(value)) return of(value);
  const double whole = std::round(value);  // halves away from zero
  const double magnitude = std::fabs(whole);
  std::string body;
  // Below 1e18 the value fits a uint64_t; a larger one could overflow the cast, so to_chars writes
  // it. The largest double has 309 digits, within the 400 of the buffer.
  if (magnitude < 1e18) {
    body = std::to_string(static_cast<std::uint64_t>(magnitude));
  } else {
    std::array<char, 400> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed, 0);
    body.assign(buf.data(), res.ptr);
  }
  if (static_cast<int>(body.size()) < digits) body.insert(0, static_cast<std::size_t>(digits) - body.size(), '0');
  // The sign comes from the rounded value: -0.4 rounds to -0.0, which is not below zero, and gives
  // "00".
  return whole < 0 ? "-" + body : body;
}

std::string Arg::text() const {
  return std::visit([](const auto& v) { return of(v); }, value_);
}

std::string Arg::padded(int digits) const {
  return std::visit(
      [digits](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // bool is an integral type too, so it has to be caught before the next branch.
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, std::string_view>) {
          return of(v);
        } else if constexpr (std::is_integral_v<V>) {
          // Integers stay out of the double path, which would lose digits above 2^53. The sign is
          // cut from the text because the lowest int64_t cannot be negated.
          std::string body = std::to_string(v);
          const bool negative = body.front() == '-';
          if (negative) body.erase(0, 1);
          if (static_cast<int>(body.size()) < digits) body.insert(0, static_cast<std::size_t>(digits) - body.size(), '0');
          return negative ? "-" + body : body;
        } else {
          // The namespace is spelled out because the member padded hides the free function here.
          return text::padded(static_cast<double>(v), digits);
        }
      },
      value_);
}

std::string format(std::string_view pattern, std::initializer_list<Arg> args) {
  std::string out;
  out.reserve(pattern.size() + 16 * args.size());
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // Doubled braces are tested before fields, so "{{{0}}}" with 7 gives "{7}". A single "}" fails
    // both tests and is copied.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    const std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) {
      out += pattern.substr(i);
      break;
    }
    const std::string_view field = pattern.substr(i + 1, close - i - 1);
    const std::string_view whole = pattern.substr(i, close - i + 1);
    // Moves past the field before it is checked, so each continue below makes progress.
    i = close + 1;

    const std::size_t colon = field.find(':');
    const std::string_view index_text = field.substr(0, colon);
    std::size_t index = 0;
    const auto parsed = std::from_chars(index_text.data(), index_text.data() + index_text.size(), index);
    // The index text has to be used up completely: "1x" stops from_chars early and "-1" fails for
    // an unsigned type, so both stay as written.
    if (index_text.empty() || parsed.ec != std::errc{} || parsed.ptr != index_text.data() + index_text.size() ||
        index >= args.size()) {
      out += whole;
      continue;
    }
    const Arg& arg = *(args.begin() + index);
    if (colon == std::string_view::npos) {
      out += arg.text();
      continue;
    }
    const std::string_view zeros = field.substr(colon + 1);
    // "{0:}" and "{0:0.0}" stay as written, while "{0:000}" asks for three digits.
    if (zeros.empty() || zeros.find_first_not_of('0') != std::string_view::npos) {
      out += whole;
      continue;
    }
    out += arg.padded(static_cast<int>(zeros.size()));
  }
  return out;
}

}  // namespace engine::text
