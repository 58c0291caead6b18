/*
 * Registers the `prefs` sub-commands and runs the chosen one against the store of one data
 * directory. While CLI11 parses, it fills the member strings and the chosen sub-command's callback
 * records the action; run() reads both, so it needs a finished parse. run() first checks the new
 * value, the directory and the presence of a store file, and opens the store only after that.
 * Values and confirmations go to `out`, while errors, log lines and the notice of an empty store
 * go to `err`.
 */
#include "app/PrefsTool.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/store/PrefStore.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using engine::PrefType;
using engine::PrefValue;

// There is no default label, so a compiler can warn when an added type has no name here; "?" is
// left for a value that no case names.
const char* type_name(PrefType t) {
  switch (t) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "?";
}

std::string format_float(float f) {
  char buf[64];
  // Shortest text that reads back as the same float.
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  // to_chars writes no terminating null, so the end has to come from r.ptr. The shortest form of a
  // float fits easily in 64 characters, and 0.1f comes out as 0.1, not 0.100000001.
  return std::string(buf, r.ptr);
}

// Everything printed that came from the store file, or from the command line about it, goes
// through this: one entry a line, nothing that reaches the terminal as a control sequence.
std::string escaped(std::string_view text) { return engine::printable(text); }

// Whatever is neither int nor float must be a string, because std::get throws for another
// alternative. The text comes back raw, so callers pass it through escaped() before printing.
std::string format_value(const PrefValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&v)) return format_float(*f);
  return std::get<std::string>(v);
}

// Returns a copy of the value, so what `set` and `delete` looked up beforehand can still be
// printed after the store has changed.
std::optional<PrefValue> find(const PrefStore& store, const std::string& key) {
  for (auto& e : store.entries())
    if (e.key == key) return e.value;
  return std::nullopt;
}

// The value of `text` as the named type, or an explanation of why it is not one.
std::optional<PrefValue> parse_value(const std::string& type, const std::string& text, std::string& why) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (type == "string") return PrefValue{text};
  if (type == "int") {
    std::int32_t v = 0;
    const auto r = std::from_chars(first, last, v);
    if (r.ec == std::errc::result_out_of_range) {
      why = "\"" + escaped(text) + "\" is out of range for a 32-bit integer (-2147483648 to 2147483647)";
      return std::nullopt;
    }
    // Parsing stops at the first character that does not fit: "12abc" gives 12 with r.ptr at the
    // a, so the end must be reached too. Empty text, a leading space and a leading + fail
    // outright.
    if (r.ec != std::errc() || r.ptr != last) {
      why = "\"" + escaped(text) + "\" is not a whole number";
      return std::nullopt;
    }
    return PrefValue{v};
  }
  // Any type other than string and int is read as a float; the IsMember check on TYPE keeps other
  // words from getting this far.
  float v = 0;
  const auto r = std::from_chars(first, last, v);
  if (r.ec == std::errc::result_out_of_range) {
    why = "\"" + escaped(text) + "\" is out of range for a 32-bit float";
    return std::nullopt;
  }
  if (r.ec != std::errc() || r.ptr != last) {
    why = "\"" + escaped(text) + "\" is not a number";
    return std::nullopt;
  }
  // from_chars accepts "inf" and "nan" as floats, so they parse without an error and have to be
  // refused here.
  if (!std::isfinite(v)) {
    why = "\"" + escaped(text) + "\" is not a finite number";
    return std::nullopt;
  }
  return PrefValue{v};
}

// Why the data directory (or the store file's name in it) cannot even be looked at; empty
// when it can. A directory that does not exist yet is no problem.
std::string access_problem(const fs::path& dir) {
  // A missing directory may set ec as well, so that one error is let through and the returned
  // status decides.
  std::error_code ec;
  const auto dir_status = fs::status(dir, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) return ec.message();
  if (fs::exists(dir_status) && !fs::is_directory(dir_status)) return "not a directory";
  if (!fs::exists(dir_status)) return {};
  (void)fs::symlink_status(dir / PrefStore::kFileName, ec);
  // A directory can exist and still not be searchable, which shows only when a name inside it is
  // looked up. The file itself may be missing.
  if (ec && ec != std::errc::no_such_file_or_directory) return ec.message();
  return {};
}

}  // namespace

// KEY is bound to the same member by get, set and delete, which works because
// require_subcommand(1) lets exactly one sub-command be chosen. The callbacks only note the
// action, since the data directory may not be settled until parsing ends.
PrefsTool::PrefsTool(CLI::App& parent, std::function<fs::path()> data_dir) : data_dir_(std::move(data_dir)) {
  prefs_ = parent.add_subcommand("prefs", "Inspect and repair the stored progress of the data directory");
  prefs_->require_subcommand(1);

  CLI::App* list = prefs_->add_subcommand("list", "Show every key with its type and value");
  list->callback([this] { action_ = Action::List; });

  CLI::App* get = prefs_->add_subcommand("get", "Print the value of KEY");
  get->add_option("KEY", key_, "Key to read")->required();
  get->callback([this] { action_ = Action::Get; });

  CLI::App* set = prefs_->add_subcommand("set", "Store VALUE under KEY as TYPE (int, float or string)");
  set->add_option("TYPE", type_, "int, float or string")->required()->check(CLI::IsMember({"int", "float", "string"}));
  set->add_option("KEY", key_, "Key to write")->required();
  set->add_option("VALUE", value_, "Value to store (put -- before a text that starts with -)")->required();
  set->callback([this] { action_ = Action::Set; });

  CLI::App* del = prefs_->add_subcommand("delete", "Remove KEY");
  del->add_option("KEY", key_, "Key to remove")->required();
  del->callback([this] { action_ = Action::Delete; });
}

bool PrefsTool::selected() const { return prefs_ && prefs_->parsed(); }

int PrefsTool::run(std::ostream& out, std::ostream& err) const {
  std::optional<PrefValue> new_value;
  if (action_ == Action::Set) {
    // A bad value is refused before the store is touched.
    std::string why;
    new_value = parse_value(type_, value_, why);
    if (!new_value) {
      err << "torquebound prefs: " << why << "; nothing was written\n";
      return 1;
    }
  }
  const fs::path dir = data_dir_();
  if (dir.empty()) {
    err << "torquebound prefs: no data directory; pass --data-dir DIR (the default needs XDG_DATA_HOME or "
           "HOME)\n";
    return 1;
  }

  // A directory that cannot be searched is not a fresh installation.
  if (const std::string problem = access_problem(dir); !problem.empty()) {
    err << "torquebound prefs: cannot use the data directory " << escaped(dir.string()) << " (" << escaped(problem)
        << ")\n";
    return 1;
  }
  // Reading a directory that has no store yet leaves it as it is: a fresh installation.
  const bool reading = action_ == Action::List || action_ == Action::Get;
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as a store
  // file and goes on to be opened. Without a file, list succeeds with a notice but get fails, as
  // its key cannot exist. Set and delete skip this test.
  if (reading && !fs::exists(fs::symlink_status(dir / PrefStore::kFileName, ec))) {
    const std::string file = escaped((dir / PrefStore::kFileName).string());
    if (action_ == Action::List) {
      err << "No keys in " << file << " (no store file yet)\n";
      return 0;
    }
    err << "torquebound prefs: no key \"" << escaped(key_) << "\" in " << file << " (no store file yet)\n";
    return 1;
  }

  engine::Log log;
  // The echo is set before the store is opened so that messages logged while opening are seen. The
  // log is declared ahead of the store and so is destroyed after it.
  log.set_echo(
      [&err](const engine::LogLine& l) { err << engine::Log::level_name(l.level) << ": " << escaped(l.text) << '\n'; });
  std::unique_ptr<PrefStore> store = PrefStore::open(dir, log);
  if (!store->persistent()) {
    err << "torquebound prefs: the store in " << escaped(dir.string()) << " cannot be used\n";
    return 1;
  }
  const std::string file = escaped(store->backend().describe());
  // Both helpers return the exit code 1, so a failing case can report and leave in one statement.
  auto not_kept = [&] {
    err << "torquebound prefs: the change did not reach " << file << "\n";
    return 1;
  };
  auto no_key = [&] {
    err << "torquebound prefs: no key \"" << escaped(key_) << "\" in " << file << "\n";
    return 1;
  };

  switch (action_) {
    case Action::List: {
      const auto entries = store->entries();
      // The notice goes to `err`, so `out` stays empty for an empty store and a reader of the
      // tab-separated lines meets nothing but entries.
      if (entries.empty()) err << "No keys in " << file << "\n";
      for (const auto& e : entries)
        out << escaped(e.key) << '\t' << type_name(e.type()) << '\t' << escaped(format_value(e.value)) << '\n';
      return 0;
    }
    case Action::Get: {
      const auto v = find(*store, key_);
      if (!v) return no_key();
      out << escaped(format_value(*v)) << '\n';
      return 0;
    }
    case Action::Set: {
      // The old value is read before the write replaces it. It is printed only when the type
      // changes: storing the string 5 over the int 5 under `k` prints `k = 5 (string), was int 5`.
      const auto old = find(*store, key_);
      // new_value is filled here, because a value that failed to parse already returned above.
      if (!store->set(key_, *new_value)) return not_kept();
      const PrefType type = engine::pref_type(*new_value);
      out << escaped(key_) << " = " << escaped(format_value(*new_value)) << " (" << type_name(type) << ")";
      if (old && engine::pref_type(*old) != type)
        out << ", was " << type_name(engine::pref_type(*old)) << " " << escaped(format_value(*old));
      out << '\n';
      return 0;
    }
    case Action::Delete: {
      // Looking first makes a missing key an error and keeps the old value for the confirmation.
      const auto old = find(*store, key_);
      if (!old) return no_key();
      if (!store->delete_key(key_)) return not_kept();
      out << "Deleted " << escaped(key_) << " (" << type_name(engine::pref_type(*old)) << " "
          << escaped(format_value(*old)) << ")\n";
      return 0;
    }
    case Action::None: break;
  }
  return 1;
}

}  // namespace app
