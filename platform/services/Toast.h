#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace platform {

class Journal;

struct ToastRecord {
  std::string message{};
  int duration = 0;  // 0 short, 1 long
  std::uint64_t frame = 0;
};

// A short message on the host activity. Nothing shows without a host activity (a headless run
// can switch it off); every toast shown is recorded.
class Toast {
 public:
  static constexpr int kLengthShort = 0;
  static constexpr int kLengthLong = 1;

  explicit Toast(engine::World& world);
  static Toast& of(engine::World& world);

  bool host_activity_available = true;

  bool has_host_activity() const { return host_activity_available; }
  // False when there is no host activity to show it on.
  bool show(std::string message, int duration = kLengthShort);

  const std::vector<ToastRecord>& shown() const { return shown_; }
  const ToastRecord* last() const { return shown_.empty() ? nullptr : &shown_.back(); }

 private:
  engine::World& world_;
  Journal& journal_;
  std::vector<ToastRecord> shown_;
};

}  // namespace platform
