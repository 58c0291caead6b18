#pragma once
// A session script read into commands, before anything runs. The language is line oriented:
//
//   # a comment (at the start of a line, or after white space outside quotes)
//   press level[3]             a command and its arguments, separated by white space
//   expect text freeMod "Free Ride"       arguments with spaces are double-quoted
//   expect text Title "Say \"hi\" \\ bye"     inside quotes \" is a quote and \\ a backslash
//
// Every command is checked when the script is read (its name, the number and form of its
// arguments, the classes, operations and fields it names in the registry, the files it reads),
// so a script that cannot run fails before it starts, naming the line and the reason.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/session/Commands.h"

namespace app::session {

struct Command {
  int line = 0;
  Op op = Op::Fresh;
  std::string text;               // the line as written, comment and outer spaces removed
  std::string name;               // "press", "expect text", "device memory", ...
  std::vector<std::string> args;  // the arguments after the name, quotes removed
};

struct Script {
  std::filesystem::path file;       // as given
  std::filesystem::path directory;  // where `remote set KEY @FILE` finds its files
  std::vector<Command> commands;
};

struct ScriptError {
  int line = 0;  // 0: the file itself
  std::string reason;
};

// Splits one line into words: white space separates them, double quotes group them (a quoted
// part may sit inside a word: Version="4 3"), and `#` after white space or at the start ends the
// line. Nothing (and `error`) for a quote left open.
std::optional<std::vector<std::string>> split_words(std::string_view line, std::string& error);

// Reads a script from text; `directory` is the folder its `@FILE` arguments are read from.
// On failure the first bad line is in `error`.
std::optional<Script> parse_script(std::string_view text, const std::filesystem::path& file,
                                   const std::filesystem::path& directory, ScriptError& error);
std::optional<Script> read_script(const std::filesystem::path& file, ScriptError& error);

// The text of the file named by `@NAME` in a script of `directory`, opened once: relative to
// the folder's own descriptor, one name at a time, following no symbolic link (not even inside
// the folder) and never "..", and read only when what was opened is a regular file. An absolute
// name, one that climbs out, a link, a folder or a device is refused with the reason in `error`.
std::optional<std::string> read_beside_script(const std::filesystem::path& directory, std::string_view name,
                                              std::string& error);

}  // namespace app::session
