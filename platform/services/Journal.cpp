/*
 * Keeps service events in memory and, when a file is open, mirrors them to it as JSON lines.
 * Recording appends to the entry list and queues a line in a shared buffer, which the end-of-frame
 * listener, a file change or destruction writes out. Queries scan the entry list linearly, so they
 * work with or without a file.
 */
#include "platform/services/Journal.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/World.h"

namespace platform {

// With duplicate names the first match wins, and a missing field looks the same as one holding an
// empty value.
std::string JournalEntry::field(std::string_view name) const {
  for (const auto& [k, v] : fields)
    if (k == name) return v;
  return {};
}

Journal::Journal(engine::World& world) : world_(world) {}

// Flushes first so lines of an unfinished frame still reach the file, then unhooks the listener,
// whose callback captures this object.
Journal::~Journal() {
  flush();
  world_.frame_ended().remove(frame_listener_);
}

Journal& Journal::of(engine::World& world) { return world.extension<Journal>(); }

void Journal::record(std::string service, std::string what,
                     std::vector<std::pair<std::string, std::string>> fields) {
  entries_.push_back(JournalEntry{world_.time().real_time(), world_.time().frame(), std::move(service),
                                  std::move(what), std::move(fields)});
  // A stream that has gone bad stops the queueing, but entries still accumulate in memory.
  if (file_ && *file_) {
    waiting_ += to_json_line(entries_.back());
    waiting_ += '\n';
  }
}

void Journal::flush() {
  if (waiting_.empty()) return;
  if (file_ && *file_) {
    file_->write(waiting_.data(), static_cast<std::streamsize>(waiting_.size()));
    file_->flush();
  }
  // Cleared even when nothing could be written, so the buffer cannot grow behind a failed stream.
  waiting_.clear();
}

// The returned pointers refer into the entry vector; a later record or clear can invalidate them.
std::vector<const JournalEntry*> Journal::of_service(std::string_view service) const {
  std::vector<const JournalEntry*> out;
  for (const auto& e : entries_)
    if (e.service == service) out.push_back(&e);
  return out;
}

std::size_t Journal::count(std::string_view service, std::string_view what) const {
  std::size_t n = 0;
  for (const auto& e : entries_)
    if (e.service == service && e.what == what) ++n;
  return n;
}

const JournalEntry* Journal::last(std::string_view service, std::string_view what) const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (it->service == service && it->what == what) return &*it;
  return nullptr;
}

std::string Journal::to_text() const {
  std::string out;
  char stamp[32];
  for (const auto& e : entries_) {
    std::snprintf(stamp, sizeof stamp, "%.3f", e.real_time);
    out += stamp;
    out += ' ';
    out += e.service;
    out += ' ';
    out += e.what;
    for (const auto& [k, v] : e.fields) {
      out += ' ';
      out += k;
      out += '=';
      out += v;
    }
    out += '\n';
  }
  return out;
}

std::string Journal::to_json_line(const JournalEntry& e) {
  nlohmann::ordered_json fields = nlohmann::ordered_json::array();
  // Each pair becomes its own one-key object, which keeps duplicates and their order.
  for (const auto& [k, v] : e.fields) fields.push_back(nlohmann::ordered_json{{k, v}});
  const nlohmann::ordered_json line{{"frame", e.frame},   {"time", e.real_time}, {"service", e.service},
                                    {"what", e.what},     {"fields", std::move(fields)}};
  // Replace rather than throw on text that is not valid UTF-8: the journal must never stop a run.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Journal::to_json_lines() const {
  std::string out;
  for (const auto& e : entries_) {
    out += to_json_line(e);
    out += '\n';
  }
  return out;
}

bool Journal::write_to_file(const std::filesystem::path& path) {
  // Drains queued lines into the old file first; left waiting, they would appear twice in the new
  // one, which starts with every entry held. If opening then fails, no file is active.
  stop_file();
  std::error_code ec;
  // The error code is ignored because a missing directory shows up as a failed open below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  auto out = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*out) {
    world_.log().error("Services journal: cannot open " + path.string());
    return false;
  }
  *out << to_json_lines();
  out->flush();
  file_ = std::move(out);
  file_path_ = path;
  // Registered once and kept across file changes, since flush returns at once when nothing waits.
  if (!frame_listener_) frame_listener_ = world_.frame_ended().add([this] { flush(); });
  return true;
}

bool Journal::write_to_data_dir() {
  if (!world_.data_dir()) return false;
  return write_to_file(*world_.data_dir() / kFileName);
}

void Journal::stop_file() {
  flush();
  file_.reset();
  file_path_.clear();
}

// For example, 0.5 gives "0.5" and 3.0 gives "3".
std::string journal_number(double value) {
  std::array<char, 64> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  if (res.ec != std::errc{}) return "nan";
  return std::string(buf.data(), res.ptr);
}

}  // namespace platform
