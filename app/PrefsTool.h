#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace app {

// `torquebound prefs ...`: inspect and repair the persistent store of a data directory.
//   list                         every key with its type and value
//   get KEY                      the value of one key
//   set int|float|string KEY VALUE
//   delete KEY
// Errors (a missing key, a value that does not fit the type, a store that cannot be
// written) are reported on the error stream and give a non-zero exit code.
class PrefsTool {
 public:
  // Adds the `prefs` sub-command to `parent`. `data_dir` is asked for when the command runs,
  // after the command line is parsed.
  PrefsTool(CLI::App& parent, std::function<std::filesystem::path()> data_dir);
  // The sub-commands keep pointers into this object.
  PrefsTool(const PrefsTool&) = delete;
  PrefsTool& operator=(const PrefsTool&) = delete;

  // True when the command line chose `prefs`.
  bool selected() const;
  // Runs the chosen action; the exit code of the program.
  int run(std::ostream& out, std::ostream& err) const;

 private:
  enum class Action { None, List, Get, Set, Delete };

  CLI::App* prefs_ = nullptr;
  std::function<std::filesystem::path()> data_dir_;
  Action action_ = Action::None;
  std::string type_;
  std::string key_;
  std::string value_;
};

}  // namespace app
