/*
 * Checks the journal, which keeps the service events of one world with their frame and time, in
 * memory, as JSON lines and in a file. Entries are in memory at once but reach the file later:
 * when their frame ends, on flush, on stop_file or when the world is destroyed. The file tests
 * read it back at those moments. The last tests cover the helpers that mask secrets and write
 * numbers as text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "platform/services/Journal.h"

using namespace platform;

namespace {

// A broken or half-written line makes parse throw and so fails the test, while a file that cannot
// be opened gives an empty list.
std::vector<nlohmann::json> read_lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<nlohmann::json> out;
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// Declare it before the world that writes into it. Locals are destroyed in reverse order, so the
// world writes its last entries before the directory is removed.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    path = std::filesystem::temp_directory_path() /
           ("tb-journal-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same name left behind if it ended before its destructor
    // ran.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(Journal, RecordsFrameTimeAndFields) {
  engine::World world;
  Journal& j = Journal::of(world);
  world.run_frames(3);
  j.record("consent", "update", {{"under_age", "false"}});
  j.record("consent", "updated");
  ASSERT_EQ(j.entries().size(), 2u);
  EXPECT_EQ(j.entries()[0].frame, 3u);
  // Three frames of 1/60 s give 0.05 s, so the entry carries the world's clock and not the time of
  // day.
  EXPECT_NEAR(j.entries()[0].real_time, 3.0 / 60.0, 1e-9);
  const JournalEntry* update = j.last("consent", "update");
  ASSERT_NE(update, nullptr);
  EXPECT_EQ(update->field("under_age"), "false");
  // A missing field reads as empty text, so field alone cannot tell it from a field recorded as
  // empty.
  EXPECT_EQ(update->field("missing"), "");
  EXPECT_EQ(j.count("consent", "updated"), 1u);
  EXPECT_EQ(j.of_service("consent").size(), 2u);
  EXPECT_EQ(Journal::of(world).entries().size(), 2u) << "one journal per world";
  engine::World other;
  EXPECT_TRUE(Journal::of(other).entries().empty()) << "a new world starts a fresh journal";
}

TEST(Journal, JsonLinesKeepOrderRepeatedNamesAndOddText) {
  engine::World world;
  Journal& j = Journal::of(world);
  // LevelNo appears twice on purpose. A single JSON object would merge the two, so fields is an
  // array with one small object per pair, in the order recorded.
  j.record("analytics", "event", {{"name", "AdPaid"}, {"LevelNo", "3"}, {"LevelNo", "3"}, {"quote", "a\"b\nc"}});
  const std::string text = j.to_json_lines();
  // The line break inside the quote value has to be escaped, or one entry would spread over two
  // lines.
  ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
  const auto line = nlohmann::json::parse(text.substr(0, text.size() - 1));
  EXPECT_EQ(line["service"], "analytics");
  EXPECT_EQ(line["what"], "event");
  EXPECT_EQ(line["frame"], 0);
  ASSERT_EQ(line["fields"].size(), 4u);
  EXPECT_EQ(line["fields"][1]["LevelNo"], "3");
  EXPECT_EQ(line["fields"][2]["LevelNo"], "3");
  EXPECT_EQ(line["fields"][3]["quote"], "a\"b\nc");

  // The byte 0xFF cannot occur in valid UTF-8, so a strict JSON writer would throw on it.
  j.record("toast", "show", {{"message", std::string("bad \xff byte")}});
  EXPECT_NO_THROW((void)Journal::to_json_line(j.entries().back())) << "text that is not UTF-8 never stops a run";
}

TEST(Journal, FileInTheDataDirectoryFollowsEveryLaterEntry) {
  TempDir dir;
  engine::World world(engine::WorldOptions{.data_dir = dir.path});
  Journal& j = Journal::of(world);
  j.record("analytics", "check_dependencies");
  // Opened after the first entry was recorded, yet that entry comes first in the file, so opening
  // also writes what is already in memory.
  ASSERT_TRUE(j.write_to_data_dir());
  EXPECT_EQ(j.file(), dir.path / Journal::kFileName);
  world.step();
  j.record("analytics", "dependencies", {{"status", "Available"}});
  world.step();

  // Read while the world still runs: every entry of a finished frame is on disk already.
  const auto lines = read_lines(dir.path / Journal::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["what"], "check_dependencies");
  EXPECT_EQ(lines[1]["what"], "dependencies");
  EXPECT_EQ(lines[1]["frame"], 1);
  EXPECT_EQ(lines[1]["fields"][0]["status"], "Available");

  // An entry waits for the end of its frame, or for the file to stop.
  j.record("analytics", "last");
  // Stopping writes the waiting "last" entry and then detaches the file, so "after" stays in
  // memory and the count ends at three.
  j.stop_file();
  j.record("analytics", "after");
  world.step();
  const auto all = read_lines(dir.path / Journal::kFileName);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2]["what"], "last");
}

// A run killed mid-frame keeps every finished frame's entries (what a reader may rely on), and
// a world torn down writes what its last frame recorded.
TEST(Journal, EntriesReachTheFileWhenTheirFrameEndsAndWhenTheWorldGoes) {
  TempDir dir;
  const std::filesystem::path file = dir.path / Journal::kFileName;
  {
    engine::World world(engine::WorldOptions{.data_dir = dir.path});
    Journal& j = Journal::of(world);
    ASSERT_TRUE(j.write_to_data_dir());
    for (int frame = 0; frame < 3; ++frame) {
      j.record("ads", "load", {{"n", std::to_string(frame)}});
      j.record("ads", "loaded", {{"n", std::to_string(frame)}});
      world.step();
      // Two entries per frame: 2, 4, then 6 lines. The flush below adds a seventh, and destroying
      // the world adds the eighth.
      ASSERT_EQ(read_lines(file).size(), 2u * static_cast<std::size_t>(frame + 1)) << "after frame " << frame;
    }
    j.record("ads", "show");
    j.flush();  // a reader in the middle of a frame asks for it
    EXPECT_EQ(read_lines(file).size(), 7u);
    j.record("ads", "closed");
  }
  const auto lines = read_lines(file);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[5]["fields"][0]["n"], "2");
  EXPECT_EQ(lines[7]["what"], "closed");
}

// Both failures are reported by the return value; a path that cannot be opened also leaves a log
// line.
TEST(Journal, NoDataDirectoryNoFile) {
  engine::World world;
  EXPECT_FALSE(Journal::of(world).write_to_data_dir());
  EXPECT_FALSE(Journal::of(world).write_to_file("/proc/no-such-dir/x/journal.jsonl"));
  EXPECT_TRUE(world.log().contains("Services journal: cannot open"));
}

TEST(MaskSecret, ShowsLittleOfTheSecret) {
  struct Case {
    std::string secret;
    std::string masked;
  };
  // The 16-character secret shows its first four characters, while the short one shows none, as
  // four of five would give it away. The length is given in each case.
  const std::vector<Case> cases = {
      {"abcdefghijklmnop", "abcd…(16 chars)"},
      {"short", "…(5 chars)"},
      {"", "…(0 chars)"},
  };
  for (const auto& c : cases) EXPECT_EQ(mask_secret(c.secret), c.masked);
}

TEST(JournalNumber, ShortestTextThatReadsBack) {
  EXPECT_EQ(journal_number(0.001234), "0.001234");
  EXPECT_EQ(journal_number(0.1), "0.1");
  EXPECT_EQ(journal_number(3.0), "3");
  // Divided as float and then widened, so the value differs slightly from the double 0.001234 and
  // needs more digits to read back exactly.
  const double v = static_cast<double>(1234.0f / 1e6f);
  EXPECT_EQ(std::stod(journal_number(v)), v);
}

}  // namespace
