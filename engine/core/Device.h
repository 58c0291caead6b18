#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;
class Time;

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

struct QualityLevel {
  std::string name;
  int vsync_count;
  int anti_aliasing;
};

// The device and the application around the game: queries, vibration, addresses, quitting,
// graphics quality, the back key, focus changes and full-screen video. Inputs fed by tests or
// the front end take effect in the input phase of the next frame.
class Device {
 public:
  explicit Device(const Time& time);

  int system_memory_mb = 4096;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
  std::string platform = "Android";

  void vibrate() { ++vibrations_; }
  int vibrations() const { return vibrations_; }

  // Recorded, never executed.
  void open_url(std::string url) { opened_urls_.push_back(std::move(url)); }
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }

  // The world stops at the end of the current frame.
  void quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  const std::vector<QualityLevel>& quality_levels() const { return quality_levels_; }
  int quality_level() const { return quality_level_; }
  // Takes the level's vsync and anti-aliasing values; a level outside the list is ignored.
  // `apply_expensive_changes` is what a renderer would use to decide whether to rebuild costly
  // state (anti-aliasing buffers) at once; it is recorded for tests and the front end.
  void set_quality_level(int level, bool apply_expensive_changes = true);
  bool expensive_changes_applied() const { return expensive_changes_applied_; }
  int vsync_count = 1;
  int anti_aliasing = 0;

  // The back key: pressed now, seen as "down" during the next frame.
  void press_back() { back_queued_ = true; }
  bool back_pressed() const { return back_down_; }

  // Focus lost pauses the application, focus regained resumes it.
  void lose_focus() { focus_queue_.push_back(false); }
  void regain_focus() { focus_queue_.push_back(true); }
  bool focused() const { return focused_; }

  // Full-screen video: plays for its length in real time; a touch cancels it when allowed.
  void play_video(std::string name, double seconds, bool cancel_on_touch, std::function<void()> on_finished);
  bool video_playing() const { return video_playing_; }
  const std::string& video_name() const { return video_name_; }
  void touch_screen() { touch_queued_ = true; }

 private:
  friend class World;  // runs the input phase
  // Input phase of a frame.
  void process_input(World& world);

  const Time& time_;
  int vibrations_ = 0;
  std::vector<std::string> opened_urls_;
  bool quit_requested_ = false;
  std::vector<QualityLevel> quality_levels_;
  int quality_level_ = 3;
  bool expensive_changes_applied_ = true;
  bool back_queued_ = false, back_down_ = false;
  std::vector<bool> focus_queue_;
  bool focused_ = true;
  bool video_playing_ = false, video_cancellable_ = false, touch_queued_ = false;
  std::string video_name_;
  std::int64_t video_end_ = 0;  // real clock ticks
  std::function<void()> video_done_;
};

}  // namespace engine
