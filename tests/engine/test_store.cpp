#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class StoreTest : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tb-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  WorldOptions on_disk() const {
    WorldOptions o;
    o.data_dir = dir;
    return o;
  }
  fs::path file() const { return dir / PrefStore::kFileName; }
  std::vector<fs::path> moved_aside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
      if (name.rfind("prefs.db.corrupt-", 0) == 0 && !companion) out.push_back(e.path());
    }
    return out;
  }
};

std::string read_file(const fs::path& path) {
  std::string bytes(static_cast<std::size_t>(fs::file_size(path)), '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

struct Stored {
  std::string key;
  PrefValue value;
};

TEST_F(StoreTest, ValuesOfEachTypeSurviveANewWorld) {
  const std::vector<Stored> values = {
      {"Score", std::int32_t{1000}},
      {"Lowest", std::numeric_limits<std::int32_t>::min()},
      {"Highest", std::numeric_limits<std::int32_t>::max()},
      {"savedVolume", 0.1f},
      {"Tiny", std::numeric_limits<float>::denorm_min()},
      {"Huge", -std::numeric_limits<float>::max()},
      {"Coming_From_GP", std::string("Yes")},
      {"Empty", std::string()},
      {"Unicode \xe2\x9c\x93", std::string("gr\xc3\xbc\xc3\x9f \xe2\x9c\x93")},
      {"Zero inside", std::string("a\0b", 3)},
      {"Long", std::string(100'000, 'x')},
  };
  {
    World world(on_disk());
    for (const auto& v : values) {
      if (const auto* i = std::get_if<std::int32_t>(&v.value)) world.prefs().set_int(v.key, *i);
      if (const auto* f = std::get_if<float>(&v.value)) world.prefs().set_float(v.key, *f);
      if (const auto* s = std::get_if<std::string>(&v.value)) world.prefs().set_string(v.key, *s);
    }
    world.prefs().set_int("Gone", 1);
    world.prefs().delete_key("Gone");
  }
  World world(on_disk());
  PrefStore& prefs = world.prefs();
  EXPECT_TRUE(prefs.persistent());
  for (const auto& v : values) {
    SCOPED_TRACE(v.key);
    ASSERT_TRUE(prefs.has_key(v.key));
    if (const auto* i = std::get_if<std::int32_t>(&v.value)) {
      EXPECT_EQ(prefs.get_int(v.key, -7), *i);
    } else if (const auto* f = std::get_if<float>(&v.value)) {
      EXPECT_EQ(prefs.get_float(v.key, -7.0f), *f);
    } else {
      EXPECT_EQ(prefs.get_string(v.key, "?"), std::get<std::string>(v.value));
    }
  }
  EXPECT_FALSE(prefs.has_key("Gone"));
  EXPECT_EQ(prefs.entries().size(), values.size());
}

TEST_F(StoreTest, AKeyReadWithAnotherTypeGivesTheDefault) {
  World world(on_disk());
  PrefStore& prefs = world.prefs();
  prefs.set_int("Score", 5);
  prefs.set_string("Mode", "7");
  EXPECT_EQ(prefs.get_float("Score", 1.5f), 1.5f);
  EXPECT_EQ(prefs.get_string("Score", "none"), "none");
  EXPECT_EQ(prefs.get_int("Mode", 0), 0) << "a string that looks like a number is still a string";
  EXPECT_EQ(prefs.get_int("Absent", 3), 3);

  prefs.set_float("Score", 2.5f);  // a write may change the type
  World later(on_disk());
  EXPECT_EQ(later.prefs().get_float("Score", 0), 2.5f);
  EXPECT_EQ(later.prefs().get_int("Score", -1), -1);
}

TEST_F(StoreTest, QuotesAndSqlInKeysAndValuesAreStoredAsData) {
  const std::vector<std::string> texts = {
      "it's",
      "say \"hi\"",
      "x'); DROP TABLE prefs; --",
      "' OR '1'='1",
      "%_*?",
      "; PRAGMA writable_schema=1;",
  };
  {
    World world(on_disk());
    world.prefs().set_int("Score", 42);
    for (const auto& t : texts) world.prefs().set_string(t, t + " value");
    world.prefs().delete_key("' OR '1'='1");
  }
  World world(on_disk());
  EXPECT_EQ(world.prefs().get_int("Score", 0), 42);
  for (const auto& t : texts) {
    SCOPED_TRACE(t);
    if (t == "' OR '1'='1") {
      EXPECT_FALSE(world.prefs().has_key(t));
    } else {
      EXPECT_EQ(world.prefs().get_string(t, ""), t + " value");
    }
  }
  EXPECT_EQ(world.prefs().entries().size(), texts.size());
  EXPECT_TRUE(moved_aside().empty());
}

// The child writes keys one by one and reports each completed write through a pipe; it is
// killed mid-stream. Every write it reported must be in the file.
TEST_F(StoreTest, AKilledWriterLosesNoCompletedWrite) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(pipe_fds[0]);
    World child(on_disk());
    for (std::int32_t i = 0;; ++i) {
      child.prefs().set_int("Key" + std::to_string(i), i);
      if (write(pipe_fds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  close(pipe_fds[1]);
  std::int32_t reported = -1, n = 0;
  while (read(pipe_fds[0], &n, sizeof n) == sizeof n) {
    reported = n;
    if (reported == 300) kill(pid, SIGKILL);
  }
  close(pipe_fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer died by the kill";
  ASSERT_GE(reported, 300);

  World world(on_disk());
  for (std::int32_t i = 0; i <= reported; ++i) ASSERT_EQ(world.prefs().get_int("Key" + std::to_string(i), -1), i);
  EXPECT_FALSE(world.log().contains("PrefStore")) << "the file opened cleanly";
}

TEST_F(StoreTest, ACorruptFileIsLoggedMovedAsideAndReplacedByAnEmptyStore) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string damaged;
  {
    World world(on_disk());
    for (int i = 0; i < 400; ++i) world.prefs().set_string("Key" + std::to_string(i), std::string(200, 'v'));
  }
  {
    damaged = read_file(file());
    ASSERT_GT(damaged.size(), 8192u);
    for (std::size_t i = 4096; i < damaged.size(); i += 7) damaged[i] = static_cast<char>(i * 31);
  }
  std::string garbage(5000, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
  const std::vector<Case> cases = {{"garbage bytes", garbage}, {"damaged pages behind a good header", damaged}};

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& p : fs::directory_iterator(dir)) fs::remove(p.path());
    { std::ofstream(file(), std::ios::binary) << c.bytes; }

    {
      World world(on_disk());
      EXPECT_TRUE(world.log().contains("is unreadable"));
      EXPECT_TRUE(world.log().contains("moved the unreadable store file aside"));
      EXPECT_TRUE(world.prefs().persistent());
      EXPECT_TRUE(world.prefs().entries().empty());
      world.prefs().set_int("Score", 7);
    }
    const auto aside = moved_aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_file(aside[0]), c.bytes) << "the bad file is kept as it was";

    World reopened(on_disk());
    EXPECT_EQ(reopened.prefs().get_int("Score", 0), 7) << "the replacement store works";
    EXPECT_FALSE(reopened.log().contains("unreadable"));
  }
}

TEST_F(StoreTest, AnUnusableDirectoryGivesALoggedStoreInMemory) {
  const fs::path blocker = dir / "not-a-directory";
  { std::ofstream(blocker) << "x"; }
  WorldOptions o;
  o.data_dir = blocker / "data";
  World world(o);
  EXPECT_TRUE(world.log().contains("keeping values in memory this run"));
  EXPECT_FALSE(world.prefs().persistent());
  world.prefs().set_int("Score", 3);
  EXPECT_EQ(world.prefs().get_int("Score", 0), 3);
}

}  // namespace
