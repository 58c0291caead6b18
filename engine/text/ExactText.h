#pragma once
// The texts that the game and its package write letter for letter into logs, events and labels.
// Every number or flag that ends up in such a text goes through here, so one form is used
// everywhere:
//
//   of(true)          "True"       of(false)       "False"
//   of(90.0f)         "90"         of(12.5f)       "12.5"      of(0.1f)   "0.1"
//   of(-1.0f)         "-1"         of(1e-5f)       "1E-05"     of(2e9f)   "2E+09"
//   of(42)            "42"         padded(-1.0f)   "-01"       padded(7)  "07"
//   format("{0:00}:{1:00}", 1, 29)  "01:29"
//
// Floating-point values take their shortest form that reads back to the same value, with no
// trailing zeros. Fixed notation is used unless the whole part would need more digits than the
// type's precision (9 for float, 15 for double, or the digits the value needs when more), or more
// than three zeros would follow the decimal point before the first digit; then it is "d.dddE+XX"
// with at least two exponent digits. Zero is "0" whatever its sign; non-finite values read "NaN",
// "Infinity" and "-Infinity".
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace engine::text {

std::string of(bool value);
std::string of(float value);
std::string of(double value);
std::string of(std::int64_t value);
std::string of(std::uint64_t value);
// Characters are left out: a char is a letter, not a number to write.
template <class I>
concept WholeNumber = std::integral<I> && !std::same_as<I, bool> && !std::same_as<I, char> &&
                      !std::same_as<I, char8_t> && !std::same_as<I, char16_t> && !std::same_as<I, char32_t> &&
                      !std::same_as<I, wchar_t>;

template <WholeNumber I>
std::string of(I value) {
  if constexpr (std::is_signed_v<I>)
    return of(static_cast<std::int64_t>(value));
  else
    return of(static_cast<std::uint64_t>(value));
}
// Without these a string literal would convert to bool.
inline std::string of(const char* value) { return value ? std::string(value) : std::string(); }
inline std::string of(std::string_view value) { return std::string(value); }
inline std::string of(const std::string& value) { return value; }

// A number rounded to a whole one (halves away from zero) and written with at least `digits`
// digits, zeros in front: the "00" field of a composite text. The sign stands before the zeros
// ("-01"); a value that rounds to zero has none.
std::string padded(double value, int digits = 2);

// One argument of format(): a flag, a whole number, a floating-point number or a text. It refers
// to a text without copying it, so it lives only within the call it is written in.
class Arg {
 public:
  Arg(bool v) : value_(v) {}
  template <WholeNumber I>
  Arg(I v) {
    if constexpr (std::is_signed_v<I>)
      value_ = static_cast<std::int64_t>(v);
    else
      value_ = static_cast<std::uint64_t>(v);
  }
  Arg(float v) : value_(v) {}
  Arg(double v) : value_(v) {}
  Arg(const char* v) : value_(std::string_view(v ? v : "")) {}
  Arg(std::string_view v) : value_(v) {}
  Arg(const std::string& v) : value_(std::string_view(v)) {}

  std::string text() const;
  // The field "{N:00}": numbers padded, flags and texts as they are.
  std::string padded(int digits) const;

 private:
  std::variant<bool, std::int64_t, std::uint64_t, float, double, std::string_view> value_;
};

// A composite text: "{N}" is argument N in its exact form, "{N:00}" (any number of zeros) the
// number padded to that many digits, "{{" and "}}" are literal braces. A field that names a
// missing argument or another format stays in the result as written, so the mistake shows.
std::string format(std::string_view pattern, std::initializer_list<Arg> args);

}  // namespace engine::text
