#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace app::session {

// `torquebound run FILE [--seed N]`: plays a session script and prints its transcript. Exit 0
// when every expectation held, 1 at the first that did not (or a command that could not run),
// 2 for a script that cannot be read or parsed. With the program's `--data-dir DIR` the
// installations are made (and kept) under DIR; otherwise in a temporary folder.
class RunCommand {
 public:
  // `data_dir` is asked for when the command runs, after the command line is parsed.
  RunCommand(CLI::App& parent, std::function<std::optional<std::filesystem::path>()> data_dir);
  RunCommand(const RunCommand&) = delete;
  RunCommand& operator=(const RunCommand&) = delete;

  bool selected() const;
  int run(std::ostream& out, std::ostream& err) const;

 private:
  CLI::App* command_ = nullptr;
  std::function<std::optional<std::filesystem::path>()> data_dir_;
  std::string file_;
  std::uint32_t seed_ = 1;
};

}  // namespace app::session
