/*
 * Builds a replayable script as text, one command per line, while play goes on. It keeps the frame
 * the script has reached, and before a new command it writes the gap to the current frame as a
 * frames line. The starting store opens the script and is also kept, so that the end can tell
 * which keys have gone. Call started() once, then the inputs in frame order, then finish() last.
 */
#include "app/play/SessionRecorder.h"

#include <fstream>
#include <set>
#include <variant>

#include "engine/core/World.h"
#include "engine/text/ExactText.h"

namespace app::play {

namespace {

bool breaks_line(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

}  // namespace

SessionRecorder::SessionRecorder(std::uint32_t seed, const std::vector<engine::PrefEntry>& starting_store)
    : starting_(starting_store) {
  line("# recorded by torquebound play; replay it with `torquebound run FILE`");
  line("seed " + std::to_string(seed));
  line("fresh");
  for (const engine::PrefEntry& e : starting_store) {
    const std::string args = pref_arguments(e);
    if (args.empty())
      line("# the stored key " + word(e.key) + " holds a line break and cannot be written here");
    else
      line("pref set " + args);
  }
}

// An empty word is quoted too, or it would vanish from the line. For example, the text My "Key" is
// written as "My \"Key\"".
std::string SessionRecorder::word(const std::string& text) {
  bool plain = !text.empty();
  for (const char c : text)
    if (c == ' ' || c == '\t' || c == '"' || c == '\\' || c == '#' || c == '\'') plain = false;
  if (plain) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string SessionRecorder::pref_arguments(const engine::PrefEntry& e) {
  // An empty result tells the caller to leave the entry out, since a line break would split the
  // command in two.
  if (breaks_line(e.key)) return {};
  if (const auto* i = std::get_if<std::int32_t>(&e.value)) return "int " + word(e.key) + " " + std::to_string(*i);
  if (const auto* f = std::get_if<float>(&e.value)) return "float " + word(e.key) + " " + engine::text::of(*f);
  const auto& s = std::get<std::string>(e.value);
  if (breaks_line(s)) return {};
  // An empty string is a quoted empty word.
  return "string " + word(e.key) + " " + (s.empty() ? std::string("\"\"") : word(s));
}

void SessionRecorder::line(const std::string& text) {
  text_ += text;
  text_ += '\n';
}

// From frame 100, an input at 140 writes "frames 40"; a second one at 140 writes no frames line.
// The count does not move backwards.
void SessionRecorder::frames_to(std::uint64_t frame) {
  if (frame > frame_) line("frames " + std::to_string(frame - frame_));
  frame_ = std::max(frame_, frame);
}

void SessionRecorder::started(std::uint64_t frame) {
  line("scene 0");
  frame_ = frame;
}

void SessionRecorder::input(std::uint64_t frame, const std::string& command) {
  frames_to(frame);
  line(command);
}

// The command at frame 140 leaves the script at 141, so an input at 150 writes "frames 9", not 10.
void SessionRecorder::stepping_input(std::uint64_t frame, const std::string& command) {
  input(frame, command);
  frame_ = frame + 1;
}

void SessionRecorder::finish(std::uint64_t frame, engine::World& world) {
  frames_to(frame);
  line("# where play stopped");
  line("expect scene " + word(world.scenes().active_name()));
  std::set<std::string> present;
  for (const engine::PrefEntry& e : world.prefs().entries()) {
    present.insert(e.key);
    const std::string args = pref_arguments(e);
    if (!args.empty()) line("expect pref " + args);
  }
  // Keys the game started with but no longer has become "absent" expectations, so a replay also
  // checks deletions.
  for (const engine::PrefEntry& e : starting_)
    if (!present.contains(e.key) && !breaks_line(e.key)) line("expect pref absent " + word(e.key));
}

bool SessionRecorder::write(const std::filesystem::path& file, std::string& error) const {
  // Binary mode keeps line ends as a bare newline on every platform; an existing file is replaced.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << text_;
  if (!out) {
    error = "cannot write the recorded session to " + file.string();
    return false;
  }
  return true;
}

}  // namespace app::play
