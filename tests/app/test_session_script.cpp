// Reading session scripts: words, quotes and comments, and the refusals that stop a script
// before it runs, each naming its line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/session/Script.h"

namespace {

namespace fs = std::filesystem;
using app::session::parse_script;
using app::session::ScriptError;
using app::session::split_words;

// One line and the words it must split into. An empty `words` list means the line is accepted and
// holds no words, as a whole-line comment does, which is not the same as a refusal.
struct WordsCase {
  const char* line;
  std::vector<std::string> words;
};

TEST(SessionScript, SplitsWordsQuotesAndComments) {
  const WordsCase cases[] = {
      {"press Play", {"press", "Play"}},
      {"  press\t\"Level 4\"  ", {"press", "Level 4"}},
      {R"(expect text T "say \"hi\" \\ bye")", {"expect", "text", "T", R"(say "hi" \ bye)"}},
      {R"(expect text T "a\nb")", {"expect", "text", "T", R"(a\nb)"}},  // only \" and \\ are escapes
      {"expect text T \"\"", {"expect", "text", "T", ""}},
      {"frames 3 # three frames", {"frames", "3"}},
      {"# a whole-line comment", {}},
      {"press Rate#5", {"press", "Rate#5"}},  // inside a word '#' is a character
      {"expect text T \"# not a comment\"", {"expect", "text", "T", "# not a comment"}},
      {R"(expect event "SDKInfo" Version="Revoras 4.3")", {"expect", "event", "SDKInfo", "Version=Revoras 4.3"}},
  };
  for (const WordsCase& c : cases) {
    std::string error;
    const auto words = split_words(c.line, error);
    // `split_words` gives back an empty optional on refusal, so this has to stop the test before
    // `*words` is read below.
    ASSERT_TRUE(words) << c.line << ": " << error;
    EXPECT_EQ(*words, c.words) << c.line;
  }
}

// An unclosed quote makes `split_words` return nothing and put the reason in `error`, so no
// half-read word reaches the caller.
TEST(SessionScript, AQuoteLeftOpenIsRefused) {
  std::string error;
  EXPECT_FALSE(split_words(R"(press "Level 4)", error));
  EXPECT_EQ(error, "a quote is left open");
  // The backslash makes the last quote a character of the word, so the quote opened before `ends`
  // is never closed. A splitter that looked only for a final quote mark would accept this line.
  EXPECT_FALSE(split_words(R"(expect text T "ends in \")", error));
}

// A script line that must be refused, and text that must occur in the reason given. Matching a
// part lets a case leave out the long tail of a message, such as the list of allowed names.
struct RefusalCase {
  const char* line;
  const char* reason;  // a part of the reason
};

// Each bad line comes after a comment and a blank line, so the line number must be 3.
TEST(SessionScript, RefusesBadLinesWithTheirLineAndReason) {
  // Several values sit just past a limit: 1000001 is one over the longest wait, 2147483648 is one
  // over the largest 32-bit int, and 1e39 is above the largest 32-bit float, about 3.4e38. `nan`
  // is there because it parses as a floating-point number yet lies in no range.
  const RefusalCase cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"frames", "too few arguments; usage: frames N"},
      {"frames 3 4", "too many arguments"},
      {"frames three", "frames: N must be a whole number"},
      {"wait -1", "wait: SECONDS must be a number of seconds from 0 to 1000000, not '-1'"},
      {"wait 1e300", "wait: SECONDS must be a number of seconds from 0 to 1000000"},
      {"wait-game 1000001", "wait-game: SECONDS must be a number of seconds from 0 to 1000000"},
      {"until A active 1e9", "until: SECONDS must be a number of seconds from 0 to 1000000"},
      {"hold A 1e9", "hold: SECONDS must be a number of seconds from 0 to 1000000"},
      {"wait nan", "SECONDS must be a number"},
      {"press \"Level 4", "a quote is left open"},
      {"device orientation sideways", "the orientation must be portrait|landscape"},
      {"pref set int Score 2147483648", "an int value must be a whole number"},
      {"pref set float Speed 1e39", "a float value must be a finite 32-bit number"},
      {"pref set bool K 1", "the type must be int|float|string"},
      {"expect pref absent K V", "usage: expect pref absent KEY"},
      {"call Nowhere.op", "no registered class 'Nowhere'"},
      {"call GameObject.set_active true", "GameObject is not a component class"},
      {"call Button.tap", "Button has no operation 'tap'"},
      {"call Button.press now", "Button.press takes no argument"},
      {"call Animator.set_trigger", "Animator.set_trigger takes a text (1 word, not 0)"},
      {"call CarTouchPanel.set_steering_scheme Sideways",
       "expected ArrowButtons|Tilt|SteeringWheel or its number, not 'Sideways'"},
      {"call Revora.ShowBanner Menu 320x50 Top", "Revora.ShowBanner takes 4 arguments"},
      {"call Revora.ShowInterestitial 14x", "expected Default|Menu|"},
      {"call CarController.set_behaviour 2.5", "not '2.5'"},
      {"set Box Text.words hi", "Text has no field 'words'"},
      {"set Box GameObject.active_in_hierarchy True", "GameObject.active_in_hierarchy can be read only"},
      {"expect field Box Text text", "expected COMPONENT.FIELD"},
      {"press A//B", "has an empty segment"},
      {"press \"#2\"", "starts with a child's position"},  // quoted: a bare #2 is a comment
      {"press A/#x", "'#x' is not '#' and a child's position"},
      {"until A visible", "the state must be active|inactive"},
      {"ads 3 Banner fill 1", "NETWORK (1 mediation, 2 ad network) must be 1|2"},
      {"ads 1 RewardedInterestitial fill 1", "served by network 2 only"},
      {"ads 2 Banner fill", "fill needs SECONDS"},
      {"ads 2 Banner fail-show 1", "fail-show takes no SECONDS"},
      {"ads 2 Popup watch 1", "FORMAT must be"},
      {"expect ad 2 Banner clicked", "the ad state must be requested|shown"},
      {"expect event \"E\" level", "expected PARAM=VALUE, not 'level'"},
      {"expect active Box maybe", "the value must be true|false"},
      {"expect position Box 1 2", "too few arguments"},
      {"expect position Box 1 2 3 -1", "TOLERANCE must be a number of 0 or more"},
      {"shot ../picture", "NAME must be 1 to 64 letters, digits, '-', '_' and inner dots"},
      // The rule the picture writer keeps: no "..", at most 64 characters.
      {"shot a..b", "NAME must be"},
      {"shot aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "NAME must be"},
      {"scene -1", "no scene has the index -1"},
  };
  for (const RefusalCase& c : cases) {
    // Made anew for each case, so a line number or reason left by the case before cannot satisfy
    // the checks.
    ScriptError error;
    const std::string text = std::string("# a comment\n\n") + c.line + "\nfresh\n";
    EXPECT_FALSE(parse_script(text, "t.session", fs::temp_directory_path(), error)) << c.line;
    EXPECT_EQ(error.line, 3) << c.line;
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.line << " gave: " << error.reason;
  }
}

TEST(SessionScript, KeepsEachCommandWithItsLineAndText) {
  ScriptError error;
  const auto script = parse_script("fresh\n  # set up\npref set string Name \"A B\"  # a name\n\nexpect scene 2\n",
                                   "t.session", fs::temp_directory_path(), error);
  ASSERT_TRUE(script) << error.reason;
  ASSERT_EQ(script->commands.size(), 3u);
  EXPECT_EQ(script->commands[1].line, 3);
  // A command of two words keeps both in `name`, so `args` starts at the type, `string`, and not
  // at `set`.
  EXPECT_EQ(script->commands[1].name, "pref set");
  // `text` is the line as written, quotes included, but without the trailing comment and the
  // spaces before it. `args` below holds the same words with the quotes taken off, so `A B` is a
  // single argument.
  EXPECT_EQ(script->commands[1].text, "pref set string Name \"A B\"");
  EXPECT_EQ(script->commands[1].args, (std::vector<std::string>{"string", "Name", "A B"}));
  EXPECT_EQ(script->commands[2].line, 5);
}

// `remote set KEY @FILE` reads files in the script's folder only.
class ScriptFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name in the path keeps the tests of this fixture out of each other's folders when
    // they run at the same time in separate processes.
    root = fs::temp_directory_path() / ("tb-script-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short leaves its folder behind, and `create_symlink` below throws if
    // `link.json` already exists, so the old tree goes first.
    fs::remove_all(root);
    fs::create_directories(root / "scripts" / "docs");
    write(root / "scripts" / "doc.json", "{}");
    write(root / "scripts" / "docs" / "inner.json", "{}");
    // Placed beside `scripts`, not in it, so that only a `..`, an absolute path or a link can lead
    // from the script's folder to this text.
    write(root / "secret.txt", "outside");
    fs::create_symlink(root / "secret.txt", root / "scripts" / "link.json");
  }
  void TearDown() override { fs::remove_all(root); }
  // The temporary stream is closed at the end of the statement, so the text is written out before
  // the next step reads or renames the file.
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  // Parses a one-line script with `root / "scripts"` as its folder and returns the reason it was
  // refused, or an empty string if it was accepted. `arg` is pasted in unquoted, so the usual word
  // splitting applies and a value that needs quotes must bring its own.
  std::string refusal(const std::string& arg) {
    ScriptError error;
    if (parse_script("remote set AdsConfig " + arg + "\n", "t.session", root / "scripts", error)) return {};
    return error.reason;
  }
  fs::path root;
};

TEST_F(ScriptFiles, ReadsFilesBesideTheScriptAndNothingOutsideIt) {
  EXPECT_EQ(refusal("@doc.json"), "");
  EXPECT_EQ(refusal("@docs/inner.json"), "");
  // A `..` is not refused in itself: what counts is where the path ends up. This one climbs out of
  // `docs` and is still in the script's folder, while `../secret.txt` below leaves it.
  EXPECT_EQ(refusal("@docs/../doc.json"), "");
  EXPECT_NE(refusal("@../secret.txt").find("lies outside the script's folder"), std::string::npos);
  EXPECT_NE(refusal("@" + (root / "secret.txt").string()).find("only files in the script's folder"), std::string::npos);
  EXPECT_NE(refusal("@link.json").find("is a symbolic link"), std::string::npos);
  // No link is followed, even one that stays inside the folder, on the way or at the end.
  fs::create_symlink(root / "scripts" / "doc.json", root / "scripts" / "inside.json");
  // Here the link is a folder on the way and the file at the end is a plain one, so checking only
  // the last part of the path would let it through.
  fs::create_directory_symlink(root / "scripts" / "docs", root / "scripts" / "docs2");
  EXPECT_NE(refusal("@inside.json").find("is a symbolic link"), std::string::npos);
  EXPECT_NE(refusal("@docs2/inner.json").find("a symbolic link or not a folder on the way"), std::string::npos);
  // A pipe in the file's place is refused without waiting for a writer.
  ASSERT_EQ(::mkfifo((root / "scripts" / "pipe.json").c_str(), 0600), 0);
  EXPECT_NE(refusal("@pipe.json").find("is not a file beside the script"), std::string::npos);
  EXPECT_NE(refusal("@missing.json").find("is not a file beside the script"), std::string::npos);
  // A folder, a missing file and a pipe share one reason, since none of them is a regular file
  // that can be read.
  EXPECT_NE(refusal("@docs").find("is not a file beside the script"), std::string::npos);
  EXPECT_NE(refusal("@").find("names no file"), std::string::npos);
  // A value that does not start with '@' is served as it is.
  EXPECT_EQ(refusal("\"../secret.txt\""), "");
}

// The file is opened once: a link swapped in for it while it is being read is never followed.
TEST_F(ScriptFiles, AFileSwappedForALinkWhileItIsReadIsNeverFollowed) {
  const fs::path doc = root / "scripts" / "doc.json";
  std::atomic<bool> stop{false};
  // Each new `doc.json` is built under another name and then renamed over the old one. The rename
  // replaces it in one step, so the reader finds either the link or the plain file and never a gap
  // between them.
  std::thread swapper([&] {
    const fs::path link = root / "scripts" / "swap.tmp";
    const fs::path plain = root / "scripts" / "plain.tmp";
    while (!stop) {
      // The overloads taking an error code are used because an exception leaving a thread's
      // function would end the whole test program.
      std::error_code ec;
      fs::create_symlink(root / "secret.txt", link, ec);
      fs::rename(link, doc, ec);
      write(plain, "{}");
      fs::rename(plain, doc, ec);
    }
  });
  int read = 0;
  for (int i = 0; i < 300; ++i) {
    std::string error;
    // Called directly and not through `refusal`, because the text that was read has to be looked
    // at. A refusal is a valid outcome of a try, as the link may be in place at that moment.
    const auto text = app::session::read_beside_script(root / "scripts", "doc.json", error);
    if (text) {
      ++read;
      // This must not be an ASSERT: returning from here would destroy `swapper` while it is still
      // joinable, which ends the program.
      EXPECT_NE(*text, "outside") << "the link was followed on try " << i;
    }
  }
  // Set before the join, since the swapper's loop ends only on this flag and the join would
  // otherwise wait for ever.
  stop = true;
  swapper.join();
  // If all 300 tries were refused, the check in the loop would never have run, so at least one
  // read must have succeeded.
  EXPECT_GT(read, 0);
}

}  // namespace
