/*
 * Feeds byte strings to two text functions and compares the exact results: one turns bytes that
 * could steer a terminal, or that are not valid UTF-8, into visible escapes, the other shortens
 * long text and states its full size. Each table row runs under its own trace name, so a failure
 * shows which input broke. The excerpts are checked below, at and above the limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Printable.h"

namespace {

TEST(Printable, TextFromOutsideCannotControlTheTerminal) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"plain text", "Coming_From_GP", "Coming_From_GP"},
      {"other scripts and symbols", "gr\xc3\xbc\xc3\x9f \xe2\x9c\x93 \xf0\x9f\x9a\x97", "gr\xc3\xbc\xc3\x9f \xe2\x9c\x93 \xf0\x9f\x9a\x97"},
      {"line breaks, tabs and backslashes", "a\tb\nc\rd\\e", "a\\tb\\nc\\rd\\\\e"},
      {"an escape sequence", "\x1b[2J\x1b]0;owned\x07", "\\x1b[2J\\x1b]0;owned\\x07"},
      {"a NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
      {"a raw C1 byte (CSI)", "\x9b" "31m", "\\x9b31m"},
      {"C1 CSI as UTF-8", "\xc2\x9b" "31m", "\\u009b31m"},
      {"a right-to-left override", "abc\xe2\x80\xae" "fed", "abc\\u202efed"},
      {"a bidirectional isolate and a line separator", "\xe2\x81\xa6x\xe2\x80\xa8", "\\u2066x\\u2028"},
      {"an overlong encoding of a slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"a surrogate half", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"a sequence cut short", "ok\xe2\x9c", "ok\\xe2\\x9c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::printable(c.in), c.out);
  }
}

TEST(Printable, AnExcerptCutsALongTextWhereACharacterStarts) {
  EXPECT_EQ(engine::excerpt("short", 8), "short");
  EXPECT_EQ(engine::excerpt("exactly8", 8), "exactly8");
  EXPECT_EQ(engine::excerpt(std::string(1'000'000, 'a'), 4), "aaaa... (1000000 bytes)");
  // "gr\xc3\xbc\xc3\x9f": a cut inside the second letter keeps it whole or leaves it out.
  EXPECT_EQ(engine::excerpt("gr\xc3\xbc\xc3\x9f"
                            "e",
                            3),
            "gr... (7 bytes)");
  // Limit 4 ends right after the pair c3 bc, so that letter stays.
  EXPECT_EQ(engine::excerpt("gr\xc3\xbc\xc3\x9f"
                            "e",
                            4),
            "gr\xc3\xbc... (7 bytes)");
}

}  // namespace
