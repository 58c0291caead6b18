#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Listeners.h"

namespace engine {

class World;

using SceneBuilder = std::function<void(World&)>;

// A background scene load. Its progress climbs to 0.9 while loading; the switch waits there
// until activation is allowed, then happens at the end of a frame and progress reads 1.
class AsyncSceneLoad {
 public:
  float progress() const { return progress_; }
  bool done() const { return done_; }
  bool allow_activation = true;
  int scene_index() const { return index_; }

 private:
  friend class Scenes;
  int index_ = -1;
  std::int64_t started_ = 0;  // real clock ticks
  float progress_ = 0;
  bool done_ = false;
};

// The build list of scenes and the switches between them.
class Scenes {
 public:
  explicit Scenes(World& world) : world_(world) {}

  // Appends a scene to the build list; returns its index.
  int add(std::string name, SceneBuilder builder);
  int count() const { return static_cast<int>(list_.size()); }
  int index_of(std::string_view name) const;
  const std::string& name_of(int index) const;

  // Loads at the end of the current frame. An unknown index or name is logged and ignored.
  void load(int index);
  void load(std::string_view name);
  // Loads in the background; null (and a log line) for an unknown scene.
  std::shared_ptr<AsyncSceneLoad> load_async(int index);
  std::shared_ptr<AsyncSceneLoad> load_async(std::string_view name);

  const std::string& active_name() const;
  int active_index() const { return active_; }

  // Real seconds a background load takes before it can activate.
  void set_background_load_seconds(double s) { load_seconds_ = s; }

  // Called after each switch, once the new scene is built; a subscription is a listener id.
  using LoadedHandler = std::function<void(const std::string& name, int index)>;
  int on_loaded(LoadedHandler handler);
  void off_loaded(int subscription);

 private:
  friend class World;  // switches scenes at the end of each frame
  void end_of_frame();

  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  void switch_to(int index);
  bool valid(int index) const { return index >= 0 && index < count(); }

  World& world_;
  std::vector<Entry> list_;
  int active_ = -1;
  int pending_ = -1;
  std::vector<std::shared_ptr<AsyncSceneLoad>> background_;
  double load_seconds_ = 0.5;
  Listeners<const std::string&, int> loaded_;
};

}  // namespace engine
