/*
 * Registers the `run` subcommand with CLI11 and later turns its parsed values into the options of
 * `run_session_file`, whose result becomes its own.
 */
#include "app/session/RunCommand.h"

#include <CLI/CLI.hpp>

#include "app/session/SessionRunner.h"

namespace app::session {

RunCommand::RunCommand(CLI::App& parent, std::function<std::optional<std::filesystem::path>()> data_dir)
    : data_dir_(std::move(data_dir)) {
  command_ = parent.add_subcommand("run", "Play a session script: press, wait, expect; prints a transcript");
  // CLI11 writes into `file_` and `seed_` while parsing, so this object must still be alive then.
  command_->add_option("FILE", file_, "The session script")->required();
  command_->add_option("--seed", seed_, "Seed of every run's random generator (default 1)");
}

bool RunCommand::selected() const { return command_->parsed(); }

int RunCommand::run(std::ostream& out, std::ostream& err) const {
  RunOptions options;
  options.seed = seed_;
  // An empty function leaves `work_dir` at its default.
  if (data_dir_) options.work_dir = data_dir_();
  return run_session_file(file_, options, out, err);
}

}  // namespace app::session
