/*
 * Turns script text into a list of checked commands without running them. parse_script takes one
 * line at a time through split_words, finds the command in the table by its first words, and keeps
 * it once the argument count and the entry's own check agree; the first bad line ends the parse
 * and no partial script comes back. read_script loads a file and passes on its absolute folder,
 * which is stored in the Script. file_beside_script measures `@NAME` arguments against such a
 * folder.
 */
#include "app/session/Script.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "app/session/Commands.h"

namespace app::session {

namespace fs = std::filesystem;

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The line without its comment and outer white space, as the transcript shows it.
std::string_view code_of(std::string_view line) {
  // Quotes are followed as in split_words, so `press "A #1" # go` is cut at the second `#` and the
  // one inside the quotes stays.
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size()) ++i;
      else if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '#' && (i == 0 || is_space(line[i - 1]))) {
      line = line.substr(0, i);
      break;
    }
  }
  while (!line.empty() && is_space(line.front())) line.remove_prefix(1);
  while (!line.empty() && is_space(line.back())) line.remove_suffix(1);
  // Still a view into the caller's text, so parse_script copies it into the command.
  return line;
}

}  // namespace

std::optional<std::vector<std::string>> split_words(std::string_view line, std::string& error) {
  std::vector<std::string> words;
  std::string word;
  // in_word is kept apart from whether `word` is empty, so that `""` counts as an argument with no
  // characters.
  bool in_word = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
      continue;
    }
    if (is_space(c)) {
      if (in_word) words.push_back(std::move(word));
      // A moved-from string may hold anything, so it is emptied before the next word.
      word.clear();
      in_word = false;
    } else if (c == '#' && !in_word) {
      break;
    } else if (c == '"') {
      quoted = true;
      in_word = true;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (quoted) {
    error = "a quote is left open";
    return std::nullopt;
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

std::optional<Script> parse_script(std::string_view text, const fs::path& file, const fs::path& directory,
                                   ScriptError& error) {
  Script script;
  script.file = file;
  script.directory = directory;
  const CheckContext context{directory};
  int line_no = 0;
  std::size_t start = 0;
  // `<=` and the step to size() + 1 let a last line without a newline through: for "a\nb" start
  // goes 0, 2, 4 and the loop ends. A final newline gives one more empty line, which is skipped.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    ++line_no;
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;

    std::string why;
    auto words = split_words(line, why);
    if (!words) {
      error = {line_no, why};
      return std::nullopt;
    }
    if (words->empty()) continue;
    std::size_t name_words = 0;
    const CommandSpec* entry = find_command(*words, name_words);
    if (!entry) {
      error = {line_no, "unknown command '" + (*words)[0] + "'"};
      return std::nullopt;
    }
    Command command;
    command.line = line_no;
    command.text = std::string(code_of(line));
    command.op = entry->op;
    command.name = std::string(entry->name);
    // The name may take several words: for `expect text Title Hi` name_words is 2 and the
    // arguments are Title and Hi.
    command.args.assign(words->begin() + static_cast<std::ptrdiff_t>(name_words), words->end());
    const int n = static_cast<int>(command.args.size());
    // A negative max_args means no upper limit.
    if (n < entry->min_args || (entry->max_args >= 0 && n > entry->max_args)) {
      error = {line_no, std::string(n < entry->min_args ? "too few" : "too many") + " arguments; usage: " +
                            std::string(entry->usage)};
      return std::nullopt;
    }
    if (auto reason = entry->check(command.args, context)) {
      error = {line_no, command.name + ": " + *reason};
      return std::nullopt;
    }
    script.commands.push_back(std::move(command));
  }
  return script;
}

std::optional<Script> read_script(const fs::path& file, ScriptError& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = {0, "cannot read the script"};
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::error_code ec;
  fs::path directory = fs::absolute(file, ec).parent_path();
  return parse_script(text.str(), file, directory, error);
}

std::optional<fs::path> file_beside_script(const fs::path& directory, std::string_view name, std::string& error) {
  const fs::path wanted(name);
  if (name.empty()) {
    error = "'@' names no file";
    return std::nullopt;
  }
  if (wanted.is_absolute() || wanted.has_root_name()) {
    error = "'@" + std::string(name) + "': only files in the script's folder can be read";
    return std::nullopt;
  }
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(directory, ec);
  const fs::path target = fs::weakly_canonical(directory / wanted, ec);
  if (ec) {
    error = "'@" + std::string(name) + "': " + ec.message();
    return std::nullopt;
  }
  // Compared after symbolic links are followed, so a link cannot lead out of the folder.
  const auto rel = target.lexically_relative(folder);
  // With the folder /a/s, the target /a/s/x.json gives x.json and passes, while /a/t gives ../t
  // and is refused.
  if (rel.empty() || *rel.begin() == "..") {
    error = "'@" + std::string(name) + "' lies outside the script's folder";
    return std::nullopt;
  }
  if (!fs::is_regular_file(target, ec)) {
    error = "'@" + std::string(name) + "' is not a file beside the script";
    return std::nullopt;
  }
  return target;
}

}  // namespace app::session
