/*
 * Keeps quality settings, back button, focus and video state for a world. Queued input takes
 * effect only when process_input runs, which also ends videos. Video end times are in real ticks.
 */
#include "engine/core/Device.h"

#include "engine/core/World.h"

namespace engine {

Device::Device(const Time& time)
    : time_(time),
      quality_levels_{{"Very Low", 0, 0}, {"Low", 0, 0}, {"Medium", 1, 0},
                      {"High", 1, 2},     {"Very High", 1, 4}, {"Ultra", 1, 8}} {
  set_quality_level(quality_level_);
}

void Device::set_quality_level(int level, bool apply_expensive_changes) {
  // An out-of-range level changes nothing; level 3 sets vsync_count 1 and anti_aliasing 2.
  if (level < 0 || level >= static_cast<int>(quality_levels_.size())) return;
  quality_level_ = level;
  expensive_changes_applied_ = apply_expensive_changes;
  vsync_count = quality_levels_[static_cast<std::size_t>(level)].vsync_count;
  anti_aliasing = quality_levels_[static_cast<std::size_t>(level)].anti_aliasing;
}

void Device::play_video(std::string name, double seconds, bool cancel_on_touch, std::function<void()> on_finished) {
  video_name_ = std::move(name);
  video_playing_ = true;
  video_cancellable_ = cancel_on_touch;
  video_end_ = time_.real_ticks() + Time::ticks_of(seconds);
  video_done_ = std::move(on_finished);
  // A touch queued before the video started must not cancel it.
  touch_queued_ = false;
}

void Device::process_input(World& world) {
  back_down_ = back_queued_;
  back_queued_ = false;

  // Emptied before delivery, so changes queued by a handler wait for the next call.
  const auto focus = std::move(focus_queue_);
  focus_queue_.clear();
  for (bool f : focus) {
    // Repeats are dropped: while focused, false, false, true delivers false, then true.
    if (f == focused_) continue;
    focused_ = f;
    world.deliver_focus(f);
  }

  if (video_playing_) {
    const bool cancelled = touch_queued_ && video_cancellable_;
    if (cancelled || world.time().real_ticks() >= video_end_) {
      video_playing_ = false;
      // Moved out first, so the callback can start another video without overwriting itself.
      if (auto done = std::move(video_done_)) done();
    }
  }
  touch_queued_ = false;
}

}  // namespace engine
