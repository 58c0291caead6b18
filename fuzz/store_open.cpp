// Opening a damaged store: the input is the length of `prefs.db` (4 bytes, little-endian), its
// bytes, and the bytes of its `-wal`. Whatever the files hold, opening gives a store that is kept on disk (the file as it
// is, or a new one after the damaged one was moved aside), a write to it is kept, and the
// next opening finds that write and every value read the first time, without moving the file
// aside again.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "fuzz/FuzzInput.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
  // Memory-backed when the machine has it: SQLite syncs every commit.
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("tb_fuzz_store_" + std::to_string(::getpid()));
  }();
  static const bool cleaned = [] {
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(dir, ec);
    });
    return true;
  }();
  (void)cleaned;
  return dir;
}

void write_file(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files moved aside so far.
std::size_t set_aside(const fs::path& dir) {
  std::size_t n = 0;
  for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().find(".corrupt-") != std::string::npos;
  return n;
}

bool same(const engine::PrefValue& a, const engine::PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) {
    const float y = std::get<float>(b);
    return (std::isnan(*x) && std::isnan(y)) || *x == y;
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::size_t db_size = std::min<std::size_t>(
      size - 4, std::size_t{data[0]} | std::size_t{data[1]} << 8 | std::size_t{data[2]} << 16 | std::size_t{data[3]} << 24);
  const std::string_view rest = fuzz::text_of(data + 4, size - 4);
  const std::string_view part[2] = {rest.substr(0, db_size), rest.substr(db_size)};
  const fs::path& dir = folder();
  fs::remove_all(dir);
  fs::create_directories(dir);
  write_file(dir / engine::PrefStore::kFileName, part[0]);
  if (!part[1].empty()) write_file(dir / (std::string(engine::PrefStore::kFileName) + "-wal"), part[1]);

  std::vector<engine::PrefEntry> first;
  {
    engine::Log log;
    const auto store = engine::PrefStore::open(dir, log);
    if (!(store && store->persistent() && store->writable()))
      for (const auto& line : log.lines()) std::fprintf(stderr, "%s\n", line.text.c_str());
    fuzz::require(store && store->persistent() && store->writable(), "a damaged store left the values in memory only");
    first = store->entries();
    if (!store->set_int("fuzz.probe", 7)) {
      for (const auto& line : log.lines()) std::fprintf(stderr, "%s\n", line.text.c_str());
      fuzz::finding("a write to an opened store was not kept");
    }
  }
  const std::size_t aside_before = set_aside(dir);
  engine::Log log;
  const auto again = engine::PrefStore::open(dir, log);
  fuzz::require(again && again->persistent(), "a store written by us did not open again");
  fuzz::require(set_aside(dir) == aside_before, "a store written by us was moved aside when opened again");
  fuzz::require(again->get_int("fuzz.probe") == 7, "a committed write was lost on opening again");
  for (const engine::PrefEntry& e : first) {
    if (e.key == "fuzz.probe") continue;
    const auto now = again->entries();
    const auto it = std::find_if(now.begin(), now.end(), [&](const engine::PrefEntry& n) { return n.key == e.key; });
    fuzz::require(it != now.end() && same(it->value, e.value), "a value read at the first opening is gone at the next");
  }
  return 0;
}
