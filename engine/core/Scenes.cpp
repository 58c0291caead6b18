#include "engine/core/Scenes.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
const std::string kNoScene;
}

int Scenes::add(std::string name, SceneBuilder builder) {
  list_.push_back(Entry{std::move(name), std::move(builder)});
  // Entries are never removed, so an index stays valid once given out.
  return count() - 1;
}

int Scenes::index_of(std::string_view name) const {
  // With duplicate names the first one added wins; the others can be reached only by index.
  for (int i = 0; i < count(); ++i)
    if (list_[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

const std::string& Scenes::name_of(int index) const {
  return valid(index) ? list_[static_cast<std::size_t>(index)].name : kNoScene;
}

const std::string& Scenes::active_name() const { return name_of(active_); }

void Scenes::load(int index) {
  if (!valid(index)) {
    world_.log().error("Scene with build index " + std::to_string(index) + " is not in the build list");
    return;
  }
  // A second direct load in the same frame replaces the first.
  pending_ = index;
}

void Scenes::load(std::string_view name) {
  const int index = index_of(name);
  if (index < 0) {
    world_.log().error("Scene '" + std::string(name) + "' is not in the build list");
    return;
  }
  pending_ = index;
}

std::shared_ptr<AsyncSceneLoad> Scenes::load_async(int index) {
  if (!valid(index)) {
    world_.log().error("Scene with build index " + std::to_string(index) + " is not in the build list");
    return nullptr;
  }
  auto op = std::make_shared<AsyncSceneLoad>();
  op->index_ = index;
  op->started_ = world_.time().real_ticks();
  background_.push_back(op);
  return op;
}

std::shared_ptr<AsyncSceneLoad> Scenes::load_async(std::string_view name) {
  const int index = index_of(name);
  if (index < 0) {
    world_.log().error("Scene '" + std::string(name) + "' is not in the build list");
    return nullptr;
  }
  return load_async(index);
}

int Scenes::on_loaded(LoadedHandler handler) { return loaded_.add(std::move(handler)); }

void Scenes::off_loaded(int subscription) { loaded_.remove(subscription); }

void Scenes::end_of_frame() {
  // A direct load goes first; background loads that are ready wait for a frame without one.
  // Of those, the first (in request order) that is ready and allowed switches.
  int target = pending_;
  pending_ = -1;
  for (auto& op : background_) {
    // In whole ticks, so a load of 0.5 s is ready in the frame that ends at 0.5 s.
    const std::int64_t elapsed = world_.time().real_ticks() - op->started_;
    const std::int64_t length = Time::ticks_of(load_seconds_);
    const double fraction =
        length > 0 && elapsed < length ? static_cast<double>(elapsed) / static_cast<double>(length) : 1.0;
    op->progress_ = static_cast<float>(0.9 * fraction);
    if (target < 0 && fraction >= 1.0 && op->allow_activation) {
      target = op->index_;
      op->progress_ = 1.0f;
      op->done_ = true;
    }
  }
  std::erase_if(background_, [](const auto& op) { return op->done_; });
  if (target >= 0) switch_to(target);
}

void Scenes::switch_to(int index) {
  world_.unload_scene_objects();
  active_ = index;
  world_.build(list_[static_cast<std::size_t>(index)].builder);
  // A copy of the name: a handler may add scenes to the list.
  const std::string name = name_of(index);
  loaded_.invoke(name, index);
}

}  // namespace engine
