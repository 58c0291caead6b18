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
  // Real time on screen: toasts queue, so one shows when the one before it has gone.
  double shown_at = 0;
  double hidden_at = 0;
};

// A short message on the host activity. Nothing shows without a host activity (a headless run
// can switch it off); every toast shown is recorded. Toasts queue: each stays for its length
// (2 s short, 3.5 s long) after the one before it has gone.
class Toast {
 public:
  static constexpr int kLengthShort = 0;
  static constexpr int kLengthLong = 1;
  // Real seconds on screen; a code other than long is short, as on the device.
  static double length_seconds(int duration) { return duration == kLengthLong ? 3.5 : 2.0; }

  explicit Toast(engine::World& world);
  static Toast& of(engine::World& world);

  bool host_activity_available = true;

  bool has_host_activity() const { return host_activity_available; }
  // False when there is no host activity to show it on.
  bool show(std::string message, int duration = kLengthShort);

  const std::vector<ToastRecord>& shown() const { return shown_; }
  const ToastRecord* last() const { return shown_.empty() ? nullptr : &shown_.back(); }
  // The toast on screen now, or null.
  const ToastRecord* on_screen() const;

 private:
  engine::World& world_;
  Journal& journal_;
  std::vector<ToastRecord> shown_;
};

}  // namespace platform
