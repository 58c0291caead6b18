/*
 * Turns the text of a session script into checked commands, and reads the files such a script
 * names. parse_script() takes one line at a time: split_words() breaks it up, find_command()
 * recognises the name, and the entry's own check judges the arguments. The first line that fails
 * ends the parse, so a caller gets either the whole script or an error with its line number.
 * read_beside_script() stands apart and walks from the script's folder to one file through open
 * descriptors.
 */
#include "app/session/Script.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/session/Commands.h"
#include "engine/core/Printable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app::session {

namespace fs = std::filesystem;

namespace {

// '\r' counts as white space so that scripts with CRLF line ends read the same; '\n' cannot occur
// here because parse_script cuts lines at it.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The line without its comment and outer white space, as the transcript shows it.
std::string_view code_of(std::string_view line) {
  // Has to agree with split_words on where quotes end and a comment starts, or the transcript
  // would show something other than what ran. Skipping whatever follows a backslash finds the same
  // closing quote.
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
  return line;
}

}  // namespace

std::optional<std::vector<std::string>> split_words(std::string_view line, std::string& error) {
  std::vector<std::string> words;
  std::string word;
  // in_word is kept apart from the word's content so that "" gives an empty argument instead of
  // none.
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
      word.clear();
      in_word = false;
    } else if (c == '#' && !in_word) {
      // Within a word '#' is an ordinary character, so level#3 is one word.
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
  // With <=, a last line without a newline is still read, and start = size + 1 ends the loop. For
  // "a\nb" start goes 0, 2, 4. Empty text is one blank line and gives a script without commands.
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
    // Set by find_command to the number of words the name takes. In `expect text Title Hi` it is
    // 2, so the arguments begin at Title.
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
    command.args.assign(words->begin() + static_cast<std::ptrdiff_t>(name_words), words->end());
    const int n = static_cast<int>(command.args.size());
    // A negative max_args means there is no upper limit.
    if (n < entry->min_args || (entry->max_args >= 0 && n > entry->max_args)) {
      error = {line_no, std::string(n < entry->min_args ? "too few" : "too many") + " arguments; usage: " +
                            std::string(entry->usage)};
      return std::nullopt;
    }
    // Runs after the count is known to be right, so a check may index the arguments its command
    // requires. The methods that play the command later rely on it too.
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
  // Made absolute first, because the parent of a bare name such as run.txt would be an empty path.
  fs::path directory = fs::absolute(file, ec).parent_path();
  return parse_script(text.str(), file, directory, error);
}

namespace {

// Closes a descriptor when it goes out of scope.
struct Fd {
  // Owned by this object; a negative value means there is nothing to close.
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::string> read_beside_script(const fs::path& directory, std::string_view name, std::string& error) {
  const std::string shown = "'@" + engine::printable(engine::excerpt(name)) + "'";
  if (name.empty()) {
    error = "'@' names no file";
    return std::nullopt;
  }
  const fs::path wanted(name);
  if (wanted.is_absolute() || wanted.has_root_name()) {
    error = shown + ": only files in the script's folder can be read";
    return std::nullopt;
  }
  // "docs/../doc.json" is doc.json: with no link followed, the name alone says where it leads.
  std::vector<std::string> parts;
  // Normalising folds each ".." into the name before it, so one that remains climbs out of the
  // folder: "a/../../x" becomes "../x" and is refused.
  for (const fs::path& part : wanted.lexically_normal()) {
    if (part == "..") {
      error = shown + " lies outside the script's folder";
      return std::nullopt;
    }
    if (part.empty() || part == ".") continue;
    parts.push_back(part.string());
  }
  if (parts.empty()) {
    error = shown + " is not a file beside the script";
    return std::nullopt;
  }
  Fd dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd < 0) {
    error = shown + ": the script's folder cannot be opened (" + std::strerror(errno) + ")";
    return std::nullopt;
  }
  // Folders on the way down, then the file, each opened beside the last without following a
  // link: what is read is what was checked, whatever is renamed or swapped meanwhile.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const int next = ::openat(dir.fd, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) {
      error = shown + ": " +
              (errno == ELOOP || errno == ENOTDIR ? std::string("a symbolic link or not a folder on the way")
                                                  : std::string(std::strerror(errno)));
      return std::nullopt;
    }
    ::close(dir.fd);
    // The old descriptor is closed before the new one takes its place, so dir owns exactly one at
    // a time.
    dir.fd = next;
  }
  // O_NONBLOCK: a pipe put in the file's place does not hold the open up; it is refused below.
  Fd file(::openat(dir.fd, parts.back().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.fd < 0) {
    error = shown + (errno == ELOOP    ? std::string(" is a symbolic link; only plain files beside the script are read")
                     : errno == ENOENT ? std::string(" is not a file beside the script")
                                       : ": " + std::string(std::strerror(errno)));
    return std::nullopt;
  }
  struct stat st {};
  // Asks about the open descriptor and not the name, so the file tested is the very one read
  // below.
  if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = shown + " is not a file beside the script (a folder, a device or a pipe)";
    return std::nullopt;
  }
  std::string text;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(file.fd, buf, sizeof buf);
    // A signal interrupted the read before any data arrived; it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = shown + ": " + std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace app::session
