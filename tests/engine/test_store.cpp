/*
 * Exercises the preference store through whole worlds: one world writes values into a temporary
 * folder and ends, and a second one on the same folder must read them back. Around that round trip
 * the tests damage, lock or replace the file, or kill its writer, using raw bytes, a SQLite
 * connection of their own or a child process. Two outcomes are kept apart: a damaged or foreign
 * file is moved aside and replaced, while a file that merely cannot be used now stays where it is.
 * Where bytes are altered by hand, the world that wrote them ends first.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
    // mkdtemp fills in the six X in place, so it needs a writable string; dir is then set from
    // that same buffer and names a folder no other run shares.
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
  // Lists the damaged store files themselves. The -wal and -shm files that go with one share its
  // prefix and are left out, so one incident counts as one entry.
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

// The writing world ends at its closing brace, so the second world can only get the values from
// the file. The table holds edges of each type: both int limits, the smallest denormal float, an
// empty string, which must differ from a missing key, and a string with a zero byte, which a
// C-string copy would cut down to "a".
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
      // The default -7 is in no row, so a value that was lost cannot pass as read.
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

// The stored type decides, with no conversion: the int 5 does not read as a float, nor the string
// 7 as an int. A mismatch reads just like a missing key.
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
  // Opened while the first world still runs: a write must be visible to another store on the same
  // file once the call has returned, without waiting for the writer to end.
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
    // Pasted into a statement, this key would make the condition true for each row and empty the
    // table. Handled as data, it removes one row.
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
  // Six texts less the deleted one, plus Score, make six again.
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
      // The order is the heart of the test: the number goes into the pipe only after set_int has
      // returned, so a reported i means that the calls for keys 0 to i were complete.
      child.prefs().set_int("Key" + std::to_string(i), i);
      if (write(pipe_fds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // Without this the parent would hold the pipe's write end open itself, and the read loop would
  // wait forever after the child's death.
  close(pipe_fds[1]);
  std::int32_t reported = -1, n = 0;
  // Goes on after the kill until the pipe is empty, so writes reported in between count too and
  // reported can end above 300.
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

// Runs SQL on a store file with a connection of the test's own.
void run_sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in: " << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

// Gives the first column of the first row, or -1 when there is no row or the statement cannot be
// prepared: stepping a null statement returns an error code, not a row.
std::int64_t single_int(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
  const std::int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
  sqlite3_finalize(st);
  sqlite3_close(db);
  return v;
}

// A store whose key index no longer agrees with its table: the key's bytes are changed in the
// index page only, so every page is well formed.
void damage_key_index(const fs::path& file, const std::string& key) {
  const auto page_size = single_int(file, "PRAGMA page_size");
  const auto root = single_int(file, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'");
  ASSERT_GT(root, 0);
  std::string bytes = read_file(file);
  // Pages count from 1: a root of 3 with 4096-byte pages starts at byte 8192. The search begins
  // there because the key's text also lies in the table, and the check below keeps the hit inside
  // the index page.
  const auto begin = static_cast<std::size_t>((root - 1) * page_size);
  const auto at = bytes.find(key, begin);
  ASSERT_TRUE(at != std::string::npos && at < begin + static_cast<std::size_t>(page_size));
  // Raises the last letter by one, Score to Scorf. The length stays the same, so the index record
  // keeps its shape.
  bytes[at + key.size() - 1] = static_cast<char>(bytes[at + key.size() - 1] + 1);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Files that are damaged, or that are not a store of this game, are moved aside exactly as
// they were found and replaced by an empty store that takes writes.
TEST_F(StoreTest, ADamagedOrForeignFileIsMovedAsideAsFoundAndReplaced) {
  std::string garbage(5000, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
  auto with_keys = [this] {
    World world(on_disk());
    for (int i = 0; i < 400; ++i) world.prefs().set_string("Key" + std::to_string(i), std::string(200, 'v'));
  };
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<Case> cases = {
      {"garbage bytes", [&] { std::ofstream(file(), std::ios::binary) << garbage; }},
      {"damaged pages behind a good header",
       [&] {
         with_keys();
         std::string bytes = read_file(file());
         ASSERT_GT(bytes.size(), 8192u);
         // Leaves the first 4096 bytes alone, header included, and overwrites each seventh byte
         // after them, so the file still passes for a database at first look.
         for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
         std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
       }},
      {"a key index that disagrees with its table",
       [&] {
         {
           World world(on_disk());
           world.prefs().set_int("Score", 1000);
         }
         damage_key_index(file(), "Score");
       }},
      {"a prefs table without a unique key",
       [&] { run_sql(file(), "CREATE TABLE prefs(key TEXT, type INTEGER, value); INSERT INTO prefs VALUES('Score', 0, 5)"); }},
      {"prefs as a view",
       [&] { run_sql(file(), "CREATE TABLE t(key TEXT, type INTEGER, value); CREATE VIEW prefs AS SELECT * FROM t"); }},
      {"our table with a trigger of the file's",
       [&] {
         with_keys();
         run_sql(file(), "CREATE TABLE log(k); CREATE TRIGGER spy AFTER INSERT ON prefs BEGIN INSERT INTO log "
                         "VALUES(new.key); END");
       }},
      {"a header naming a schema format no SQLite writes",
       [&] {
         with_keys();
         std::string bytes = read_file(file());
         // Byte 47 is the low byte of that four-byte number, so the format becomes 5, one above
         // the range.
         bytes[47] = '\x05';  // the schema format number (1 to 4), big-endian at 44
         std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
       }},
      {"a header naming a write version no SQLite knows",
       [&] {
         with_keys();
         std::string bytes = read_file(file());
         bytes[18] = '\x22';  // the file format write version (1 or 2) at 18
         std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
       }},
      {"a record that claims more memory than there is (SQLite reads it as out of memory)",
       [&] { fs::copy_file(TB_CONTENT_DIR "/../../tests/engine/store_claims_vast_record.db", file()); }},
      {"a record that claims to be larger than SQLite reads",
       [&] { fs::copy_file(TB_CONTENT_DIR "/../../tests/engine/store_claims_too_big_record.db", file()); }},
      {"our table beside another one",
       [&] {
         with_keys();
         run_sql(file(), "CREATE TABLE \"\x1b[31mextra\"(x)");
       }},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty folder: copy_file throws when the target exists, and a file
    // moved aside earlier would spoil the count of one.
    for (const auto& p : fs::directory_iterator(dir)) fs::remove(p.path());
    c.make();
    const std::string found = read_file(file());

    {
      World world(on_disk());
      EXPECT_TRUE(world.log().contains("is unreadable"));
      EXPECT_TRUE(world.log().contains("moved the unreadable store file aside"));
      EXPECT_TRUE(world.prefs().persistent());
      EXPECT_TRUE(world.prefs().entries().empty());
      EXPECT_TRUE(world.prefs().set_int("Score", 7)) << "the replacement store takes writes";
    }
    const auto aside = moved_aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(read_file(aside[0]), found) << "the bad file is kept as it was found";

    // A second opening shows that the replacement is a sound store on disk, not one that is
    // replaced again each time.
    World reopened(on_disk());
    EXPECT_EQ(reopened.prefs().get_int("Score", 0), 7) << "the replacement store works";
    EXPECT_FALSE(reopened.log().contains("unreadable"));
  }
}

// A store in WAL mode whose last writer ended without folding its log into the file: its
// last change is in the log, beside the file, and the shared-memory index with it.
void leave_store_with_log(const fs::path& file) {
  {
    World world(WorldOptions{.data_dir = file.parent_path()});
    for (int i = 0; i < 400; ++i) world.prefs().set_string("Key" + std::to_string(i), std::string(200, 'v'));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // By default the last connection to close copies the log into the file and deletes it. With that
  // turned off, the log and the shared-memory file stay behind.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Columns go by position: key, type tag 0 for an int, value. The row stays in the log, which
  // later tells whether the old log was applied to the new store.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES('Score', 0, 5)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// A damaged store goes aside with its WAL and shared-memory file: left behind, the old log
// would lie beside the new store under its name.
TEST_F(StoreTest, ADamagedStoreGoesAsideWithItsLogAndSharedMemory) {
  struct Case {
    const char* name;
    std::function<void()> damage;
  };
  const std::vector<Case> cases = {
      {"a file that is not a database", [&] { std::ofstream(file(), std::ios::binary | std::ios::trunc) << std::string(4096, 'Z'); }},
      {"a good header over damaged pages",
       [&] {
         std::string bytes = read_file(file());
         for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
         std::ofstream(file(), std::ios::binary | std::ios::trunc) << bytes;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& p : fs::directory_iterator(dir)) fs::remove(p.path());
    leave_store_with_log(file());
    c.damage();
    const fs::path wal = dir / "prefs.db-wal", shm = dir / "prefs.db-shm";
    ASSERT_TRUE(fs::exists(wal) && fs::exists(shm));
    const std::string old_log = read_file(wal);
    {
      World world(on_disk());
      std::string said;
      for (const LogLine& l : world.log().lines()) said += l.text + "\n";
      ASSERT_TRUE(world.log().contains("moved the unreadable store file aside")) << said;
      EXPECT_TRUE(world.prefs().set_int("Lives", 3));
    }
    const auto aside = moved_aside();
    ASSERT_EQ(aside.size(), 1u);
    fs::path aside_wal = aside[0], aside_shm = aside[0];
    aside_wal += "-wal";
    aside_shm += "-shm";
    ASSERT_TRUE(fs::exists(aside_wal)) << "the log goes with its file";
    EXPECT_TRUE(fs::exists(aside_shm));
    EXPECT_EQ(read_file(aside_wal), old_log) << "as it was found";
    // The new store may have a log of its own under that name, so different content passes as well
    // as absence.
    EXPECT_TRUE(!fs::exists(wal) || read_file(wal) != old_log) << "nothing of the old log is beside the new store";

    World reopened(on_disk());
    EXPECT_EQ(reopened.prefs().get_int("Lives", 0), 3);
    // Score was in the old log only; finding it here would mean that the log had been applied to
    // the new store.
    EXPECT_FALSE(reopened.prefs().has_key("Score"));
    EXPECT_FALSE(reopened.log().contains("unreadable"));
  }
}

// The store is reached through its folder, so a data directory of any length the system
// accepts holds it (SQLite itself refuses names of more than 512 bytes).
TEST_F(StoreTest, AStoreUnderALongPathKeepsItsValues) {
  // The shortest length already lies past SQLite's limit once the file name is added: 505 bytes
  // and /prefs.db come to at least 514.
  for (const std::size_t length : {505u, 1000u, 3500u}) {
    SCOPED_TRACE(length);
    fs::path deep = dir;
    for (int i = 0; deep.string().size() < length; ++i) deep /= std::string(90, static_cast<char>('a' + i));
    {
      WorldOptions o;
      o.data_dir = deep;
      World world(o);
      EXPECT_TRUE(world.prefs().persistent());
      EXPECT_TRUE(world.prefs().set_int("Score", 1000));
      EXPECT_TRUE(world.prefs().set_string("Mode", "Career"));
      EXPECT_FALSE(world.log().contains("PrefStore"));
    }
    EXPECT_TRUE(fs::exists(deep / PrefStore::kFileName)) << "the file is where it belongs";
    WorldOptions o;
    o.data_dir = deep;
    World reopened(o);
    EXPECT_EQ(reopened.prefs().get_int("Score", 0), 1000);
    EXPECT_EQ(reopened.prefs().get_string("Mode"), "Career");
    // The whole chain of folders hangs below this first one, so removing it clears the ground for
    // the next length.
    fs::remove_all(dir / std::string(90, 'a'));
  }
}

// Runs `body` in a child process as a user without special rights (the tests may run as root,
// whom file modes do not stop); its result is the child's exit code.
int in_child(const std::function<int()>& body, bool unprivileged) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // The group goes first: once the user id is no longer root's, the process may not change its
    // group.
    if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    // _exit skips the exit handlers and static destructors that the child inherited through fork,
    // and keeps it from running on into the rest of the tests.
    _exit(body());
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Errors that are not damage leave the store where it is, as it is: a file locked by another
// program, a full disk, a store that is a symbolic link. A read-only
// store (or data directory) is read, and its writes are refused.
TEST_F(StoreTest, AStoreThatCannotBeUsedNowIsLeftWhereItIs) {
  struct Outcome {
    bool persistent;  // values come from the file
    bool writable;
  };
  struct Case {
    const char* name;
    // Prepares the directory (the healthy store is in place) and returns the data directory
    // to open; `undo` puts things back so the store can be checked afterwards.
    std::function<fs::path(std::function<void()>& undo)> arrange;
    Outcome expected;
    bool unprivileged = false;    // open it as a user without special rights
    rlim_t file_limit = 0;         // a largest file size the opener may write, to fill the disk
  };
  sqlite3* holder = nullptr;
  const std::vector<Case> cases = {
      {"locked by another program",
       [&](std::function<void()>& undo) {
         sqlite3_open(file().c_str(), &holder);
         // BEGIN EXCLUSIVE alone lets readers in when the file is in WAL mode; the exclusive
         // locking mode keeps them out as well. The parent holds the lock while the child tries to
         // open the store.
         sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
         undo = [&] {
           sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
           sqlite3_close(holder);
         };
         return dir;
       },
       {false, false}},
      {"a full disk", [&](std::function<void()>&) { return dir; }, {false, false}, false, 1024},
      {"a store that is a symbolic link",
       [&](std::function<void()>& undo) {
         const fs::path data = dir / "data";
         fs::create_directories(data);
         fs::create_symlink(file(), data / PrefStore::kFileName);
         // data is copied in because the local is gone when undo runs; captured by reference it
         // would dangle.
         undo = [&, data] { fs::remove_all(data); };
         return data;
       },
       {false, false}},
      {"a garbage WAL beside it",
       [&](std::function<void()>&) {
         // SQLite ignores a log whose header does not check out, so this store must open and take
         // writes as usual.
         std::ofstream(dir / "prefs.db-wal", std::ios::binary) << std::string(3000, '\x5a');
         return dir;
       },
       {true, true}},
      {"a read-only store file",
       [&](std::function<void()>& undo) {
         // mkdtemp gives the folder to its owner alone; the child may run under another user id
         // and must still be able to enter it.
         fs::permissions(dir, fs::perms::all);
         fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         undo = [&] {
           fs::permissions(dir, fs::perms::owner_all);
           fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
         };
         return dir;
       },
       {true, false}, true},
      {"a read-only data directory",
       [&](std::function<void()>& undo) {
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         // Everyone may write the file itself here, so it is the folder that forces reading only:
         // a WAL store has to create its companion files there.
         fs::permissions(file(), fs::perms::all);
         undo = [&] {
           fs::permissions(dir, fs::perms::owner_all);
           fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
         };
         return dir;
       },
       {true, false}, true},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& p : fs::directory_iterator(dir)) fs::remove_all(p.path());
    {
      World world(on_disk());
      world.prefs().set_int("Score", 1000);
      world.prefs().set_string("Mode", "Career");
    }
    const std::string before = read_file(file());
    std::function<void()> undo;
    const fs::path data_dir = c.arrange(undo);

    // The opener runs in a child process: it may change user or be refused file space.
    const int failed_step = in_child(
        [&]() -> int {
          if (c.file_limit > 0) {
            // By default, going over the limit kills the process with this signal. Ignored, it
            // lets the write fail with an error that the store has to handle.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{c.file_limit, c.file_limit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 80;
          }
          WorldOptions o;
          o.data_dir = data_dir;
          World world(o);
          PrefStore& prefs = world.prefs();
          // An expectation that fails in the child does not reach the parent's result, so each
          // step returns its own number, and the parent's failure message shows which one broke.
          if (prefs.persistent() != c.expected.persistent) return 1;
          if (prefs.writable() != c.expected.writable && prefs.persistent()) return 2;
          if (c.expected.persistent && (prefs.get_int("Score", 0) != 1000 || prefs.get_string("Mode") != "Career"))
            return 3;  // a readable store's values are loaded
          if (!c.expected.persistent && !world.log().contains("left as it is") &&
              !world.log().contains("cannot use"))
            return 4;  // the refusal is explained
          if (c.expected.persistent && !c.expected.writable) {
            if (!world.log().contains("changes will not be kept")) return 5;
            if (prefs.set_int("Score", 1) || prefs.delete_key("Mode")) return 6;  // refused writes say so
          }
          if (world.log().contains("moved the unreadable store file aside")) return 7;
          return 0;
        },
        c.unprivileged);
    EXPECT_EQ(failed_step, 0);
    // Has to come before the checks, which open and read the store in its usual place and need the
    // lock gone and the modes restored.
    if (undo) undo();
    EXPECT_TRUE(moved_aside().empty());
    EXPECT_TRUE(fs::exists(file()));

    World after(on_disk());
    EXPECT_EQ(after.prefs().get_int("Score", 0), 1000) << "nothing was lost";
    EXPECT_EQ(after.prefs().get_string("Mode"), "Career");
    if (!c.expected.writable) {
      EXPECT_EQ(read_file(file()), before) << "the file was not changed";
    }
  }
}

// A change that the file does not take is reported as not made, never as done.
TEST_F(StoreTest, AChangeTheFileDidNotTakeIsReportedAsNotMade) {
  World world(on_disk());
  PrefStore& prefs = world.prefs();
  ASSERT_TRUE(prefs.set_int("Score", 5));
  run_sql(file(), "DELETE FROM prefs WHERE key = 'Score'");  // another program removes it meanwhile
  // The store still counts Score among its values, but the table has no such row, so the delete
  // matches zero rows and has to return false.
  EXPECT_FALSE(prefs.delete_key("Score"));
  EXPECT_TRUE(world.log().contains("changed nothing"));
  EXPECT_TRUE(prefs.delete_key("Absent")) << "nothing to remove is no failure";
}

// The type tags in the file are part of its format: files of earlier versions use them.
TEST_F(StoreTest, TheFileKeepsEachTypeUnderItsTag) {
  {
    World world(on_disk());
    world.prefs().set_int("I", 1);
    world.prefs().set_float("F", 1.5f);
    world.prefs().set_string("S", "x");
  }
  // 0 is int, 1 float and 2 string. Raw SQL is used because a round trip through the store would
  // still pass if writing and reading changed their tags together.
  EXPECT_EQ(single_int(file(), "SELECT type FROM prefs WHERE key = 'I'"), 0);
  EXPECT_EQ(single_int(file(), "SELECT type FROM prefs WHERE key = 'F'"), 1);
  EXPECT_EQ(single_int(file(), "SELECT type FROM prefs WHERE key = 'S'"), 2);
}

TEST_F(StoreTest, AnUnusableDirectoryGivesALoggedStoreInMemory) {
  // A plain file stands where a folder would be needed, so the data folder cannot be created, not
  // even by root.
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
