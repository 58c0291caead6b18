/*
 * Pins the exact text that values turn into. The tests go through tables of value and expected
 * text for of(), padded() and format(), covering flags, floats, doubles, whole numbers and
 * composite texts. Expected strings are compared character by character, so a change in rounding,
 * exponent style or sign handling shows up here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/text/ExactText.h"

namespace text = engine::text;

namespace {

TEST(ExactText, Flags) {
  EXPECT_EQ(text::of(true), "True");
  EXPECT_EQ(text::of(false), "False");
  // A character pointer converts to bool more readily than to std::string, so literals need
  // handling of their own.
  EXPECT_EQ(text::of("x"), "x") << "a literal must not turn into a flag";
}

TEST(ExactText, FloatsInTheirShortestForm) {
  const float inf = std::numeric_limits<float>::infinity();
  // Negative zero loses its sign, and exponents have at least two digits. 123456789 is not a float
  // value; the nearest one is 123456792, whose shortest digits 12345679 are filled up with a zero.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {90.0f, "90"},
      {12.5f, "12.5"},
      {-1.0f, "-1"},
      {0.1f, "0.1"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {89.0f, "89"},
      {30.5f, "30.5"},
      {1.0f / 3.0f, "0.33333334"},  // the shortest text that reads back, not seven digits
      {0.035132f, "0.035132"},
      {0.0001f, "0.0001"},  // three zeros after the point stay fixed
      {0.00001f, "1E-05"},  // four do not
      {0.0000015f, "1.5E-06"},
      {16777216.0f, "16777216"},
      {123456789.0f, "123456790"},  // nine whole digits stay fixed
      {1e9f, "1E+09"},
      {1.5e10f, "1.5E+10"},
      {3.4028235e38f, "3.4028235E+38"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::of(c.value), c.text) << c.text;
}

TEST(ExactText, DoublesKeepTheirOwnDigits) {
  // Doubles stay fixed up to fifteen whole digits: 1e14 has fifteen, 1e15 one more.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.012, "0.012"},
      {0.1, "0.1"},
      {static_cast<double>(0.1f), "0.10000000149011612"},  // a float widened shows its error
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {2.5e-7, "2.5E-07"},
      {-1234.5, "-1234.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::of(c.value), c.text) << c.text;
}

TEST(ExactText, WholeNumbersInPlainDecimal) {
  EXPECT_EQ(text::of(0), "0");
  EXPECT_EQ(text::of(-42), "-42");
  EXPECT_EQ(text::of(1000), "1000");
  // The magnitude of this value does not fit the signed type, so negating it first would overflow.
  EXPECT_EQ(text::of(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(text::of(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(ExactText, TwoDigitFields) {
  // Halves round away from zero: 2.5 gives 03 and -0.5 gives -01. A value that rounds to zero
  // drops its sign, the minus does not count towards the width, and longer numbers are not cut.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "00"},     {7, "07"},     {29, "29"},    {59, "59"},   {123, "123"},
      {-1, "-01"},   {-12, "-12"},  {30.5, "31"},  {0.5, "01"},  {-0.5, "-01"},
      {0.4, "00"},   {-0.4, "00"},  {2.5, "03"},   {-0.0, "00"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::padded(c.value), c.text) << c.value;
  EXPECT_EQ(text::padded(5, 3), "005");
}

TEST(ExactText, CompositeTexts) {
  // Arguments may be used in any order, and doubled braces stand for one literal brace. An index
  // without an argument, a name, an unsupported format or an unclosed brace is copied as it
  // stands; a string ignores the 00 format.
  const struct {
    std::string got;
    const char* expected;
  } cases[] = {
      // The level timer's minutes and seconds, also once the count has run below zero.
      {text::format("{0:00}:{1:00}", {1.0f, 29.0f}), "01:29"},
      {text::format("{0:00}:{1:00}", {0.0f, 59.0f}), "00:59"},
      {text::format("{0:00}:{1:00}", {-1.0f, -1.0f}), "-01:-01"},
      {text::format("{0:00}:{1:00}", {3, 5}), "03:05"},
      {text::format("Rewarded interstitial ad paid {0} {1}.", {std::int64_t{1500}, "USD"}),
       "Rewarded interstitial ad paid 1500 USD."},
      {text::format("{1} then {0}", {true, 0.5f}), "0.5 then True"},
      {text::format("{{0}} {0}", {7}), "{0} 7"},
      // Mistakes stay visible instead of vanishing.
      {text::format("{2} {x} {0:0.0} {0", {1}), "{2} {x} {0:0.0} {0"},
      {text::format("{0:00}", {"ab"}), "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
