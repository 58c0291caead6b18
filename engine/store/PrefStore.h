#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Log;

enum class PrefType { Int, Float, String };
using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;
  PrefType type() const { return static_cast<PrefType>(value.index()); }
};

// Where the values live. Every write and delete reaches the medium before the call returns.
class PrefBackend {
 public:
  virtual ~PrefBackend() = default;
  virtual std::vector<PrefEntry> load_all() = 0;
  virtual void write(const std::string& key, const PrefValue& value) = 0;
  virtual void remove(const std::string& key) = 0;
  virtual void remove_all() = 0;
  virtual std::string describe() const = 0;
  // False for a backend whose values end with the process.
  virtual bool persistent() const { return true; }
};

// The persistent key-value store of the game: 32-bit ints, 32-bit floats and strings by key.
// Reads come from memory; writes go through to the backend at once. A key read with another
// type than it holds gives the read's default.
class PrefStore {
 public:
  explicit PrefStore(std::unique_ptr<PrefBackend> backend);
  // A store that lives in memory only (tests).
  static std::unique_ptr<PrefStore> in_memory();
  // The SQLite store file `prefs.db` in `data_dir`. A file that cannot be opened or is
  // corrupt is logged, moved aside and replaced by an empty store.
  static std::unique_ptr<PrefStore> open(const std::filesystem::path& data_dir, Log& log);
  static constexpr const char* kFileName = "prefs.db";

  std::int32_t get_int(std::string_view key, std::int32_t default_value = 0) const;
  float get_float(std::string_view key, float default_value = 0.0f) const;
  std::string get_string(std::string_view key, std::string_view default_value = {}) const;
  bool has_key(std::string_view key) const;

  void set_int(std::string_view key, std::int32_t value) { set(key, value); }
  void set_float(std::string_view key, float value) { set(key, value); }
  void set_string(std::string_view key, std::string_view value) { set(key, std::string(value)); }
  void delete_key(std::string_view key);
  void delete_all();
  // Writes are committed when made; kept for callers that force the store to disk.
  void save() {}

  std::vector<PrefEntry> entries() const;
  const PrefBackend& backend() const { return *backend_; }
  // False when the values only live in memory (no data directory, or an unusable one).
  bool persistent() const { return backend_->persistent(); }

 private:
  void set(std::string_view key, PrefValue value);
  std::unique_ptr<PrefBackend> backend_;
  std::map<std::string, PrefValue, std::less<>> values_;
};

// Backends.
std::unique_ptr<PrefBackend> make_memory_backend();
// Null when the file cannot be used at all (even after moving a bad one aside); logged.
std::unique_ptr<PrefBackend> make_sqlite_backend(const std::filesystem::path& file, Log& log);

}  // namespace engine
