#pragma once

namespace engine {
class World;
}

namespace platform {

class Journal;

// The quality-control class of the app's native part, reached by its two static calls. What it
// does inside is the native part's business; here the calls are recorded.
class QualityControl {
 public:
  explicit QualityControl(engine::World& world);
  static QualityControl& of(engine::World& world);

  // Off: the native part lacks the class, and both calls fail.
  bool class_present = true;

  static bool create(engine::World& world);
  // Starting before creating does nothing but record the call.
  static bool start(engine::World& world);

  bool created() const { return created_; }
  bool started() const { return started_; }
  int create_calls() const { return create_calls_; }
  int start_calls() const { return start_calls_; }

 private:
  Journal& journal_;
  bool created_ = false, started_ = false;
  int create_calls_ = 0, start_calls_ = 0;
};

}  // namespace platform
