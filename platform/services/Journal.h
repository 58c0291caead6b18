#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/settings/Secret.h"

namespace engine {
class World;
}

namespace platform {

// One call into a simulated service, or one event it raised.
struct JournalEntry {
  double real_time = 0;
  std::uint64_t frame = 0;
  std::string service;  // "ads", "mediation", "analytics", ...
  std::string what;     // call or event name, e.g. "load", "paid"
  std::vector<std::pair<std::string, std::string>> fields;

  // The value of a field, or empty.
  std::string field(std::string_view name) const;
};

// The shared record of every simulated service of one world. Tests read it; the application
// writes it next to the store as the analytics journal. Secrets never enter it in the clear.
class Journal {
 public:
  explicit Journal(engine::World& world);
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  static Journal& of(engine::World& world);

  void record(std::string service, std::string what,
              std::vector<std::pair<std::string, std::string>> fields = {});

  const std::vector<JournalEntry>& entries() const { return entries_; }
  std::vector<const JournalEntry*> of_service(std::string_view service) const;
  std::size_t count(std::string_view service, std::string_view what) const;
  bool has(std::string_view service, std::string_view what) const { return count(service, what) > 0; }
  // The latest entry of that service and name, or null.
  const JournalEntry* last(std::string_view service, std::string_view what) const;
  void clear() { entries_.clear(); }

  // One line per entry: "<time> <service> <what> k=v k=v".
  std::string to_text() const;

  // One JSON object per entry and line:
  //   {"frame":12,"time":0.2,"service":"consent","what":"update","fields":[{"under_age":"false"}]}
  // Fields stay a list because an event may carry the same name twice.
  static std::string to_json_line(const JournalEntry& entry);
  std::string to_json_lines() const;

  // Writes what is recorded so far to `path` (replacing the file) and appends every later entry:
  // the entries of a frame reach the file together when the frame ends (one write, not one a
  // line), and any still waiting when the file stops or the world ends. A killed run leaves a
  // readable journal of every finished frame; only the frame being run when it died is lost.
  bool write_to_file(const std::filesystem::path& path);
  // The same, into the world's data directory under kFileName; false when the world has none.
  bool write_to_data_dir();
  const std::filesystem::path& file() const { return file_path_; }
  // Writes the entries waiting for the end of the frame now (for a reader mid-frame).
  void flush();
  void stop_file();

  static constexpr const char* kFileName = "services-journal.jsonl";

 private:
  engine::World& world_;
  std::vector<JournalEntry> entries_;
  std::unique_ptr<std::ofstream> file_;
  std::filesystem::path file_path_;
  std::string waiting_;  // lines of this frame, not yet written
  int frame_listener_ = 0;
};

// Text of a number for journal fields: the shortest form that reads back to the same double.
std::string journal_number(double value);

// The engine's masking, which every shown secret goes through.
using engine::mask_secret;

}  // namespace platform
