#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Log;

enum class PrefType { Int, Float, String };
using PrefValue = std::variant<std::int32_t, float, std::string>;

// The type of a value, named by the value's own type.
PrefType pref_type(const PrefValue& value);
// The tag a store file keeps beside each value, and back. The numbers are part of the file
// format: stores written by every earlier version use them.
int stored_tag(PrefType type);
std::optional<PrefType> type_of_stored_tag(std::int64_t tag);

struct PrefEntry {
  std::string key;
  PrefValue value;
  PrefType type() const { return pref_type(value); }
};

// Where the values live. Every write and delete reaches the medium before the call returns,
// or the call says it did not.
class PrefBackend {
 public:
  virtual ~PrefBackend() = default;
  virtual std::vector<PrefEntry> load_all() = 0;
  // True once the change is on the medium; false (and logged) when it is not kept.
  [[nodiscard]] virtual bool write(const std::string& key, const PrefValue& value) = 0;
  [[nodiscard]] virtual bool remove(const std::string& key) = 0;
  [[nodiscard]] virtual bool remove_all() = 0;
  virtual std::string describe() const = 0;
  // False for a backend whose values end with the process.
  virtual bool persistent() const { return true; }
  // False for a backend that can be read but not changed (a read-only store file).
  virtual bool writable() const { return true; }
};

// A change of a persistent store, told to the process's observer twice: as it is about to be
// written, and once the medium has kept it (never for a change the medium refused).
struct PrefChange {
  enum class Stage { Writing, Kept };
  enum class Kind { Set, Remove, RemoveAll };
  Stage stage;
  Kind kind;
  std::string_view key;            // empty for RemoveAll
  const PrefValue* value = nullptr;  // Set only
};

// The persistent key-value store of the game: 32-bit ints, 32-bit floats and strings by key.
// Reads come from memory; writes go through to the backend at once. A key read with another
// type than it holds gives the read's default. A write the backend could not keep returns
// false; the value still holds in memory for the rest of the run.
class PrefStore {
 public:
  explicit PrefStore(std::unique_ptr<PrefBackend> backend);
  // A store that lives in memory only (tests).
  static std::unique_ptr<PrefStore> in_memory();
  // The SQLite store file `prefs.db` in `data_dir`. A damaged file, or one that is not a
  // store of this game, is logged, moved aside and replaced by an empty store. A file that
  // cannot be used for another reason (locked by another program, a full disk, no access)
  // stays where it is: the values live in memory this run, and that is logged. A read-only
  // store is read, and its writes are refused.
  static std::unique_ptr<PrefStore> open(const std::filesystem::path& data_dir, Log& log);
  static constexpr const char* kFileName = "prefs.db";

  std::int32_t get_int(std::string_view key, std::int32_t default_value = 0) const;
  float get_float(std::string_view key, float default_value = 0.0f) const;
  std::string get_string(std::string_view key, std::string_view default_value = {}) const;
  bool has_key(std::string_view key) const;

  bool set_int(std::string_view key, std::int32_t value) { return set(key, value); }
  bool set_float(std::string_view key, float value) { return set(key, value); }
  bool set_string(std::string_view key, std::string_view value) { return set(key, std::string(value)); }
  bool set(std::string_view key, PrefValue value);
  // True when the key was absent or its removal was kept.
  bool delete_key(std::string_view key);
  bool delete_all();
  // Writes are committed when made; kept for callers that force the store to disk.
  void save() {}

  std::vector<PrefEntry> entries() const;

  // Process-wide: the one observer of every persistent store's changes (a crash test's child
  // reports them to its checker); empty removes it. Stores in memory are not observed.
  static void observe_changes(std::function<void(const PrefChange&)> observer);
  const PrefBackend& backend() const { return *backend_; }
  // False when the values only live in memory (no data directory, or an unusable one).
  bool persistent() const { return backend_->persistent(); }
  // False when changes cannot be kept (a read-only store file).
  bool writable() const { return backend_->writable(); }

 private:
  void tell(PrefChange::Stage stage, PrefChange::Kind kind, std::string_view key, const PrefValue* value) const;

  std::unique_ptr<PrefBackend> backend_;
  std::map<std::string, PrefValue, std::less<>> values_;
};

// Backends.
std::unique_ptr<PrefBackend> make_memory_backend();
// Null when the file cannot be used at all (even after moving a bad one aside); logged.
std::unique_ptr<PrefBackend> make_sqlite_backend(const std::filesystem::path& file, Log& log);

}  // namespace engine
