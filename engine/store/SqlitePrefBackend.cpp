// The SQLite file behind PrefStore: one row per key, committed as it is written (WAL).
//
// Opening, in this order, before anything in the file is changed:
//   1. the file, its WAL and its shared-memory file must not be symbolic links;
//   2. the full integrity check (the store is small), which also finds an index that
//      disagrees with its table;
//   3. the schema must be exactly ours: the one table with its key, and nothing else (no
//      views, no triggers); schema code of the file never runs (`trusted_schema` off);
//   4. only then is the file switched to WAL and the table made if the file is new.
// Only damage (SQLite's corrupt or not-a-database, a failed check, a schema that is not ours)
// moves a file aside, with its WAL and shared-memory file. Anything else (locked by another
// program, a full disk, no access) leaves it where it is: the store is not used this run.
//
// The files are reached through a descriptor of their folder, never by the folder's full name:
// SQLite refuses names longer than 512 bytes, and a folder renamed or swapped while the store
// is open would send it elsewhere.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The one table, as SQLite keeps its text in the schema.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kKeyIndex = "sqlite_autoindex_prefs_1";

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  int prepare_result() const { return rc_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

enum class Verdict { Ok, Damaged, Unavailable };

// What SQLite's result says about the file: only corruption is damage. A header that names a
// schema format no SQLite writes comes back as a plain error with this message; left where it
// is, it would keep every later run's values in memory.
Verdict verdict_of(int rc, std::string_view message) {
  const int primary = rc & 0xff;
  // A value larger than SQLite reads is never one we wrote.
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_TOOBIG) return Verdict::Damaged;
  if (primary == SQLITE_ERROR && message == "unsupported file format") return Verdict::Damaged;
  // Some damage (a record that claims a vast size) reads as out of memory. When memory is
  // there to be had, it was the file that asked for the impossible; a real shortage leaves the
  // file where it is.
  if (primary == SQLITE_NOMEM) {
    void* probe = sqlite3_malloc64(std::uint64_t{64} << 20);
    sqlite3_free(probe);
    if (probe) return Verdict::Damaged;
  }
  return Verdict::Unavailable;
}

struct Opened {
  sqlite3* db = nullptr;
  Verdict verdict = Verdict::Unavailable;
  std::string error;  // why it is not Ok
  bool read_only = false;
  std::vector<PrefEntry> entries;
};

// An open folder: where the store's files are found, by their names in it.
class Folder {
 public:
  explicit Folder(const fs::path& dir)
      : dir_(dir), fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~Folder() {
    if (fd_ >= 0) ::close(fd_);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }

  // What `name` is, without following a link; false with errno set when there is nothing.
  bool stat(const std::string& name, struct stat& st) const {
    return ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  }
  bool exists(const std::string& name) const {
    struct stat st;
    return stat(name, st);
  }
  bool can_write(const std::string& name) const { return ::faccessat(fd_, name.c_str(), W_OK, 0) == 0; }
  bool rename(const std::string& from, const std::string& to) const {
    return ::renameat(fd_, from.c_str(), fd_, to.c_str()) == 0;
  }
  // The name SQLite is given for `name` in this folder: short whatever the folder's own name,
  // where the system lists a process's descriptors as folders.
  std::string path_of(const std::string& name) const {
    const std::string by_descriptor = "/proc/self/fd/" + std::to_string(fd_);
    struct stat st;
    if (::stat(by_descriptor.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return by_descriptor + "/" + name;
    return (dir_ / name).string();
  }

 private:
  fs::path dir_;
  int fd_;
};

// SQLite's own file system, except that a name is taken as it is given rather than resolved
// through its links: the folder's descriptor is a link to the folder's full name, which is the
// name too long to use.
int name_as_given(sqlite3_vfs*, const char* name, int size, char* out) {
  const std::size_t n = std::strlen(name);
  if (name[0] != '/' || n + 1 > static_cast<std::size_t>(size)) return SQLITE_CANTOPEN;
  std::memcpy(out, name, n + 1);
  return SQLITE_OK;
}

constexpr const char* kVfsName = "torquebound-folder";

// Registered once; null when SQLite has no file system to build on.
const char* folder_vfs() {
  static const bool registered = [] {
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    if (!base) return false;
    static sqlite3_vfs vfs = *base;  // keeps the base's own data, which its methods read
    vfs.zName = kVfsName;
    vfs.pNext = nullptr;
    vfs.xFullPathname = name_as_given;
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
  }();
  return registered ? kVfsName : nullptr;
}

class SqliteBackend final : public PrefBackend {
 public:
  SqliteBackend(sqlite3* db, std::unique_ptr<Folder> folder, fs::path file, bool read_only,
                std::vector<PrefEntry> loaded, Log& log)
      : db_(db), folder_(std::move(folder)), file_(std::move(file)), read_only_(read_only),
        loaded_(std::move(loaded)), log_(log) {}
  ~SqliteBackend() override {
    upsert_.reset();
    delete_.reset();
    sqlite3_close(db_);
  }
  SqliteBackend(const SqliteBackend&) = delete;
  SqliteBackend& operator=(const SqliteBackend&) = delete;

  // The statements of a writable store; false (the error in `why`) when one does not prepare.
  bool prepare(std::string& why) {
    upsert_ = std::make_unique<Statement>(db_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    delete_ = std::make_unique<Statement>(db_, "DELETE FROM prefs WHERE key = ?1");
    if (*upsert_ && *delete_) return true;
    why = sqlite3_errmsg(db_);
    return false;
  }

  std::vector<PrefEntry> load_all() override { return std::move(loaded_); }

  bool write(const std::string& key, const PrefValue& value) override {
    if (!usable("write", key)) return false;
    sqlite3_stmt* s = upsert_->get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, stored_tag(pref_type(value)));
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
      const auto& str = std::get<std::string>(value);
      sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
    }
    return finish(s, "write", key);
  }

  bool remove(const std::string& key) override {
    if (!usable("delete", key)) return false;
    sqlite3_stmt* s = delete_->get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return finish(s, "delete", key);
  }

  bool remove_all() override {
    if (!usable("delete all", {})) return false;
    if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log_.error(std::string("PrefStore: delete all failed: ") + sqlite3_errmsg(db_));
    return false;
  }

  std::string describe() const override { return file_.string(); }
  bool writable() const override { return !read_only_; }

 private:
  bool usable(const char* what, const std::string& key) {
    if (!read_only_) return true;
    log_.error(std::string("PrefStore: ") + what + (key.empty() ? "" : " of \"" + key + "\"") +
               " not kept: the store file " + file_.string() + " is read-only");
    return false;
  }

  // A write that changed no row did not happen, whatever SQLite's result says.
  bool finish(sqlite3_stmt* s, const char* what, const std::string& key) {
    const int rc = sqlite3_step(s);
    bool kept = rc == SQLITE_DONE;
    if (!kept) {
      log_.error(std::string("PrefStore: ") + what + " of \"" + key + "\" failed: " + sqlite3_errmsg(db_));
    } else if (sqlite3_changes(db_) == 0) {
      kept = false;
      log_.error(std::string("PrefStore: ") + what + " of \"" + key + "\" changed nothing in " + file_.string());
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return kept;
  }

  sqlite3* db_;
  std::unique_ptr<Folder> folder_;  // open while the database is
  fs::path file_;
  bool read_only_;
  std::vector<PrefEntry> loaded_;
  Log& log_;
  std::unique_ptr<Statement> upsert_;
  std::unique_ptr<Statement> delete_;
};

// A file name as an SQLite URI, so that open options can follow it.
std::string uri_of(const fs::path& file, const char* options) {
  std::string uri = "file:";
  for (const char ch : file.string()) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += ch;
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      uri += buf;
    }
  }
  uri += options;
  return uri;
}

Opened fail(Opened& o, Verdict verdict, std::string why) {
  o.verdict = verdict;
  o.error = std::move(why);
  sqlite3_close_v2(o.db);
  o.db = nullptr;
  return std::move(o);
}

Opened fail_rc(Opened& o, int rc) {
  std::string message = o.db ? sqlite3_errmsg(o.db) : sqlite3_errstr(rc);
  const Verdict verdict = verdict_of(rc, message);
  return fail(o, verdict, std::move(message));
}

// Runs a one-value statement; SQLITE_ROW with the text of the first column, or the error.
int single_text(sqlite3* db, const char* sql, std::string& out) {
  Statement st(db, sql);
  if (!st) return st.prepare_result();
  const int rc = sqlite3_step(st.get());
  if (rc == SQLITE_ROW) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    out = t ? t : "";
  }
  return rc;
}

// Empty when the schema is ours (or there is none yet: `fresh`); otherwise what is wrong.
std::string schema_problem(sqlite3* db, bool& fresh, int& rc) {
  Statement st(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name");
  if (!st) {
    rc = st.prepare_result();
    return sqlite3_errmsg(db);
  }
  bool table = false, index = false;
  std::string problem;
  int count = 0;
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    ++count;
    auto text = [&](int col) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), col));
      return std::string(t ? t : "");
    };
    const std::string type = text(0), name = text(1), of = text(2);
    const bool null_sql = sqlite3_column_type(st.get(), 3) == SQLITE_NULL;
    if (type == "table" && name == "prefs" && text(3) == kCreateTable) {
      table = true;
    } else if (type == "index" && name == kKeyIndex && of == "prefs" && null_sql) {
      index = true;
    } else if (problem.empty()) {
      problem = "unexpected " + type + " '" + name + "'";
    }
  }
  if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
  rc = SQLITE_OK;
  fresh = count == 0;
  if (fresh || (table && index && problem.empty())) return {};
  return problem.empty() ? "no prefs table with its key" : problem;
}

// Every row of the table; a row of an unknown type is left in the file, unread.
int load_rows(sqlite3* db, std::vector<PrefEntry>& out) {
  Statement all(db, "SELECT key, type, value FROM prefs ORDER BY key");
  if (!all) return all.prepare_result();
  int rc;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = all.get();
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    const auto type = type_of_stored_tag(sqlite3_column_int64(s, 1));
    if (!type) continue;
    switch (*type) {
      case PrefType::Int: out.push_back({std::move(key), static_cast<std::int32_t>(sqlite3_column_int(s, 2))}); break;
      case PrefType::Float: out.push_back({std::move(key), static_cast<float>(sqlite3_column_double(s, 2))}); break;
      case PrefType::String: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        out.push_back({std::move(key), std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)))});
        break;
      }
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens and checks the file `name` of the folder; switches it to WAL and makes the table only
// when writable.
Opened try_open(const Folder& folder, const std::string& name, bool read_only, bool immutable) {
  Opened o;
  o.read_only = read_only;
  const int flags = SQLITE_OPEN_URI | (read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const std::string uri =
      uri_of(folder.path_of(name), read_only ? (immutable ? "?mode=ro&immutable=1" : "?mode=ro") : "");
  const char* vfs = folder_vfs();
  if (!vfs) return fail(o, Verdict::Unavailable, "no file system to open it with");
  if (const int rc = sqlite3_open_v2(uri.c_str(), &o.db, flags, vfs); rc != SQLITE_OK) return fail_rc(o, rc);
  // Closing would fold the WAL into a file that fails its checks, so that the copy set aside
  // is no longer the file as it was found.
  sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(o.db, 2000);
  if (const int rc = sqlite3_exec(o.db, "PRAGMA trusted_schema=OFF", nullptr, nullptr, nullptr); rc != SQLITE_OK)
    return fail_rc(o, rc);

  std::string check;
  if (const int rc = single_text(o.db, "PRAGMA integrity_check", check); rc != SQLITE_ROW) return fail_rc(o, rc);
  if (check != "ok") return fail(o, Verdict::Damaged, "integrity check: " + check);
  // A header whose write version no SQLite knows opens read-only without a word, and every
  // write of every later run would fail; the folder and the file can be written (checked
  // before), so it is the file that is not ours.
  if (!read_only && sqlite3_db_readonly(o.db, "main") == 1)
    return fail(o, Verdict::Damaged, "the file's header names a format SQLite cannot write");

  bool fresh = false;
  int rc = SQLITE_OK;
  if (std::string problem = schema_problem(o.db, fresh, rc); !problem.empty())
    return rc != SQLITE_OK ? fail_rc(o, rc) : fail(o, Verdict::Damaged, "not a store of this game: " + problem);

  if (!read_only) {
    // A new file holds nothing yet: it is switched to WAL and given its table without a
    // rollback journal and without waiting for the disk (six syncs, most of a fresh start's
    // store cost). Lost to a power cut, it is an empty or damaged new file, which the next
    // start recreates or moves aside: no value was in it. The first checkpoint syncs it all.
    if (fresh && (rc = sqlite3_exec(o.db, "PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF", nullptr, nullptr,
                                    nullptr)) != SQLITE_OK)
      return fail_rc(o, rc);
    std::string mode;
    if (rc = single_text(o.db, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_ROW) return fail_rc(o, rc);
    if (mode != "wal") return fail(o, Verdict::Unavailable, "the file cannot keep a write-ahead log");
    if (fresh && (rc = sqlite3_exec(o.db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail_rc(o, rc);
    // WAL with NORMAL sync: each commit is in the log before the call returns, so a killed
    // process loses nothing it had written.
    if (rc = sqlite3_exec(o.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
      return fail_rc(o, rc);
  }
  if (!fresh && (rc = load_rows(o.db, o.entries)) != SQLITE_OK) return fail_rc(o, rc);
  sqlite3_db_config(o.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  o.verdict = Verdict::Ok;
  return o;
}

// Moves a bad store file and its WAL companions aside, under a name none of them has yet, so
// that a WAL left behind cannot be taken for the new store's. Empty when the file could not
// be moved.
std::string move_aside(const Folder& folder, const std::string& name) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  std::string target;
  for (int n = 0;; ++n) {
    target = name + ".corrupt-" + std::to_string(stamp);
    if (n) target += "-" + std::to_string(n);
    if (!folder.exists(target) && !folder.exists(target + "-wal") && !folder.exists(target + "-shm")) break;
  }
  if (!folder.rename(name, target)) return {};
  for (const char* suffix : {"-wal", "-shm"})
    if (folder.exists(name + suffix)) folder.rename(name + suffix, target + suffix);
  return target;
}

// Why the store's files cannot be used as they are (empty when they can): a name that is a
// symbolic link is not followed, wherever it leads.
std::string link_problem(const Folder& folder, const fs::path& file) {
  const std::string name = file.filename().string();
  for (const std::string& n : {name, name + "-wal", name + "-shm"}) {
    struct stat st;
    if (!folder.stat(n, st)) {
      if (errno == ENOENT) continue;
      return file.parent_path().string() + "/" + n + ": " + std::strerror(errno);
    }
    if (S_ISLNK(st.st_mode)) return (file.parent_path() / n).string() + " is a symbolic link, which is not followed";
  }
  return {};
}

}  // namespace

std::unique_ptr<PrefBackend> make_sqlite_backend(const std::filesystem::path& file, Log& log) {
  const std::string name = file.string();
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    log.error("PrefStore: cannot use the data directory " + dir.string() + " (" +
              (ec ? ec.message() : std::string("not a directory")) + ")");
    return nullptr;
  }
  auto folder = std::make_unique<Folder>(dir);
  if (!folder->is_open()) {
    log.error("PrefStore: cannot open the data directory " + dir.string() + " (" + std::strerror(errno) + ")");
    return nullptr;
  }
  const std::string base = file.filename().string();
  if (const std::string problem = link_problem(*folder, file); !problem.empty()) {
    log.error("PrefStore: cannot use the store file: " + problem);
    return nullptr;
  }
  const bool exists = folder->exists(base);
  const bool read_only = !folder->can_write(".") || (exists && !folder->can_write(base));
  if (read_only && !exists) {
    log.error("PrefStore: cannot create store file " + name + " (the data directory is read-only)");
    return nullptr;
  }

  Opened r = try_open(*folder, base, read_only, false);
  if (r.verdict != Verdict::Ok && read_only) {
    // A WAL store in a directory that cannot be written has no shared-memory file to read
    // it through. Read it as unchanging, which is what it is to us, unless its log holds
    // changes that reading it so would miss.
    struct stat wal;
    if (!folder->stat(base + "-wal", wal) || wal.st_size == 0) r = try_open(*folder, base, true, true);
  }
  if (r.verdict == Verdict::Unavailable) {
    log.error("PrefStore: cannot use store file " + name + " (" + r.error + "); it is left as it is");
    return nullptr;
  }
  if (r.verdict == Verdict::Damaged) {
    log.error("PrefStore: store file " + name + " is unreadable (" + r.error + ")");
    if (read_only) {
      log.error("PrefStore: cannot move the unreadable store file " + name + " aside (the data directory is read-only)");
      return nullptr;
    }
    const std::string aside = move_aside(*folder, base);
    if (aside.empty()) {
      log.error("PrefStore: cannot move the unreadable store file " + name + " aside");
      return nullptr;
    }
    log.error("PrefStore: moved the unreadable store file aside to " + (dir / aside).string() +
              " and started an empty store");
    r = try_open(*folder, base, false, false);
    if (r.verdict != Verdict::Ok) {
      log.error("PrefStore: cannot create store file " + name + " (" + r.error + ")");
      return nullptr;
    }
  }
  if (read_only)
    log.warning("PrefStore: the store file " + name + " is read-only; its values are loaded but changes will not be kept");
  auto backend = std::make_unique<SqliteBackend>(r.db, std::move(folder), file, read_only, std::move(r.entries), log);
  if (std::string why; !read_only && !backend->prepare(why)) {
    log.error("PrefStore: cannot use store file " + name + " (" + why + "); it is left as it is");
    return nullptr;
  }
  return backend;
}

}  // namespace engine
