// The SQLite file behind PrefStore: one row per key, committed as it is written (WAL).
#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }
  explicit operator bool() const { return stmt_ != nullptr; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Owns the connection; declared before the statements so that they are finalized first.
struct Connection {
  sqlite3* db;
  ~Connection() { sqlite3_close(db); }
};

class SqliteBackend final : public PrefBackend {
 public:
  SqliteBackend(sqlite3* db, fs::path file, Log& log)
      : conn_{db}, db_(db), file_(std::move(file)), log_(log),
        upsert_(db, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"),
        delete_(db, "DELETE FROM prefs WHERE key = ?1") {}

  std::vector<PrefEntry> load_all() override { return loaded_; }
  void set_loaded(std::vector<PrefEntry> e) { loaded_ = std::move(e); }

  void write(const std::string& key, const PrefValue& value) override {
    sqlite3_stmt* s = upsert_.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(s, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
      const auto& str = std::get<std::string>(value);
      sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
    }
    finish(s, "write");
  }

  void remove(const std::string& key) override {
    sqlite3_stmt* s = delete_.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    finish(s, "delete");
  }

  void remove_all() override {
    if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
      log_.error(std::string("PrefStore: delete all failed: ") + sqlite3_errmsg(db_));
  }

  std::string describe() const override { return file_.string(); }

 private:
  void finish(sqlite3_stmt* s, const char* what) {
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) log_.error(std::string("PrefStore: ") + what + " failed: " + sqlite3_errmsg(db_));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }

  Connection conn_;
  sqlite3* db_;
  fs::path file_;
  Log& log_;
  Statement upsert_;
  Statement delete_;
  std::vector<PrefEntry> loaded_;
};

struct OpenResult {
  sqlite3* db = nullptr;
  std::vector<PrefEntry> entries;
  std::string error;  // empty on success
};

OpenResult try_open(const fs::path& file) {
  OpenResult r;
  if (sqlite3_open_v2(file.c_str(), &r.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    r.error = r.db ? sqlite3_errmsg(r.db) : "cannot open";
    sqlite3_close(r.db);
    r.db = nullptr;
    return r;
  }
  sqlite3_busy_timeout(r.db, 2000);
  auto fail = [&](std::string why) {
    r.error = std::move(why);
    // Statements of this attempt are still open; the connection closes once they finalize.
    sqlite3_close_v2(r.db);
    r.db = nullptr;
    return r;
  };
  {
    Statement check(r.db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW)
      return fail(sqlite3_errmsg(r.db));
    const auto* res = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!res || std::string(res) != "ok") return fail(std::string("integrity check: ") + (res ? res : "?"));
  }
  // WAL with NORMAL sync: each commit is in the log before the call returns, so a killed
  // process loses nothing it had written.
  const char* setup =
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
  if (sqlite3_exec(r.db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(r.db));
  Statement all(r.db, "SELECT key, type, value FROM prefs ORDER BY key");
  if (!all) return fail(sqlite3_errmsg(r.db));
  int rc;
  while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = all.get();
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    switch (sqlite3_column_int(s, 1)) {
      case 0: r.entries.push_back({std::move(key), static_cast<std::int32_t>(sqlite3_column_int(s, 2))}); break;
      case 1: r.entries.push_back({std::move(key), static_cast<float>(sqlite3_column_double(s, 2))}); break;
      case 2: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        r.entries.push_back({std::move(key), std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)))});
        break;
      }
      default: break;  // a row of an unknown type is left in the file, unread
    }
  }
  if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(r.db));
  return r;
}

// Moves a bad store file (and its WAL companions) aside under a name that does not exist yet.
// Empty when the file could not be moved.
fs::path move_aside(const fs::path& file) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path target;
  for (int n = 0;; ++n) {
    std::string suffix = ".corrupt-";
    suffix += std::to_string(stamp);
    if (n) {
      suffix += '-';
      suffix += std::to_string(n);
    }
    target = file;
    target += suffix;
    std::error_code ec;
    if (!fs::exists(target, ec)) break;
  }
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) return {};
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file;
    side += suffix;
    fs::path side_target = target;
    side_target += suffix;
    if (fs::exists(side, ec)) fs::rename(side, side_target, ec);
  }
  return target;
}

}  // namespace

std::unique_ptr<PrefBackend> make_sqlite_backend(const std::filesystem::path& file, Log& log) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  OpenResult r = try_open(file);
  if (!r.db) {
    log.error("PrefStore: store file " + file.string() + " is unreadable (" + r.error + ")");
    if (fs::exists(file, ec)) {
      const fs::path aside = move_aside(file);
      if (aside.empty()) {
        log.error("PrefStore: cannot move the unreadable store file " + file.string() + " aside");
        return nullptr;
      }
      log.error("PrefStore: moved the unreadable store file aside to " + aside.string() +
                " and started an empty store");
      r = try_open(file);
    }
    if (!r.db) {
      log.error("PrefStore: cannot create store file " + file.string() + " (" + r.error + ")");
      return nullptr;
    }
  }
  auto backend = std::make_unique<SqliteBackend>(r.db, file, log);
  backend->set_loaded(std::move(r.entries));
  return backend;
}

}  // namespace engine
