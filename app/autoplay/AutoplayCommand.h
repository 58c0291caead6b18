#pragma once
// `torquebound autoplay [--modes LIST] [--levels A-B] [--seed N] [--json]`: a bot boots the
// game on a fresh installation (or the `--data-dir` one) and plays every chosen level of every
// chosen mode through the real buttons and the vehicles' own controls, as fast as the machine
// allows; a progress bar on a terminal and a summary at the end.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace app::autoplay {

class AutoplayCommand {
 public:
  // `data_dir` is the program's --data-dir when given (asked after parsing), else empty.
  AutoplayCommand(CLI::App& cli, std::function<std::filesystem::path()> data_dir);

  bool selected() const;
  int run(std::ostream& out, std::ostream& err);
  // The short run `torquebound play` makes without a window or a terminal: the first levels of
  // level mode on a fresh installation, and the summary.
  int run_short(const std::filesystem::path& data_dir, std::uint32_t seed, std::ostream& out, std::ostream& err);

 private:
  CLI::App* command_ = nullptr;
  std::function<std::filesystem::path()> data_dir_;
  std::string modes_ = "level,transformation,free,stunt,challenge,shoot";
  std::string levels_;
  std::uint32_t seed_ = 1;
  bool json_ = false;
};

}  // namespace app::autoplay
