#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookList.h"
#include "engine/core/Listeners.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/store/PrefStore.h"

namespace engine {

class Physics;
class Tweens;

struct WorldOptions {
  std::uint32_t seed = 1;
  // Directory of the persistent store; none keeps the store in memory.
  std::optional<std::filesystem::path> data_dir;
  double real_frame_length = 1.0 / 60.0;
  // Receives every log line from the start, including those of opening the store.
  std::function<void(const LogLine&)> log_echo = nullptr;
};

// One run of the application: clocks, scheduler, scenes, physics, tweens, store, device, log.
//
// A frame (step) runs, in order:
//   1. input (back key, focus, video), and the overlay is emptied for this frame's drawing;
//   2. each physics step due: started hooks of newly enabled components, physics-step hooks,
//      the physics (bodies and contacts), routines waiting for a physics step;
//   3. started hooks of newly enabled components;
//   4. per-frame hooks;
//   5. routines waiting for a frame, a time or a condition;
//   6. tweens, then delayed calls;
//   7. after-frame hooks;
//   8. the enabled cameras render in depth order;
//   9. deferred destruction, then a pending scene switch;
//  10. the frame-ended listeners (`frame_ended()`), outside the game.
// Each hook is called only on components whose class overrides it, in the order they were
// enabled. A frame cannot be stepped from inside another (a hook, routine or callback).
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The most recently created world still alive.
  static World* current();

  Log& log() { return log_; }
  Random& random() { return random_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  Scenes& scenes() { return scenes_; }
  Device& device() { return device_; }
  PrefStore& prefs() { return *prefs_; }
  Physics& physics() { return *physics_; }
  Tweens& tweens() { return *tweens_; }
  const std::optional<std::filesystem::path>& data_dir() const { return options_.data_dir; }

  // One instance of T per world, made on first use from (World&) and torn down with the world
  // after its objects: how later layers (platform services, input) hang their state off a run
  // without the engine knowing them.
  template <class T>
  T& extension() {
    auto it = extensions_.find(std::type_index(typeid(T)));
    if (it == extensions_.end()) {
      auto holder = std::make_unique<Holder<T>>(*this);
      T& ref = holder->value;
      extensions_.emplace(std::type_index(typeid(T)), std::move(holder));
      extension_order_.push_back(std::type_index(typeid(T)));
      return ref;
    }
    return static_cast<Holder<T>&>(*it->second).value;
  }
  template <class T>
  bool has_extension() const {
    return extensions_.contains(std::type_index(typeid(T)));
  }

  // Objects. Outside a scene build a new root object is active at once; inside one it is
  // activated when the build is complete. A parent that is being destroyed is refused (logged)
  // and the object is made at the root.
  GameObject& create(std::string name, GameObject* parent = nullptr);
  // An object kept out of the scene (never active, never found): the source of instantiate.
  GameObject& create_template(std::string name);
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                          GameObject* parent = nullptr);
  // Runs `builder` with activation held back, then activates what it created.
  void build(const std::function<void(World&)>& builder);

  // Destruction at the end of the frame (or after a delay in game seconds), or at once.
  void destroy(GameObject& object);
  void destroy(GameObject& object, double game_seconds);
  void destroy(Component& component);
  void destroy_immediate(GameObject& object);
  void destroy_immediate(Component& component);

  // Lookups over active objects.
  GameObject* find(std::string_view name) const;
  GameObject* find_path(std::string_view path) const;
  GameObject* find_with_tag(std::string_view tag) const;
  std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
  template <class T>
  T* find_component() const {
    for (auto& o : objects_)
      if (o->active_in_hierarchy_ && !o->destroyed_)
        if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> find_components() const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (o->active_in_hierarchy_ && !o->destroyed_)
        for (T* t : o->get_all<T>()) out.push_back(t);
    return out;
  }
  // Every root object, active or not, templates excluded.
  std::vector<GameObject*> roots() const;

  // Delayed calls that belong to no object (unless linked to one).
  DelayedCall after_game(double seconds, std::function<void()> fn, const Object* link = nullptr) {
    return scheduler_.after_game(seconds, std::move(fn), link);
  }
  DelayedCall after_real(double seconds, std::function<void()> fn, const Object* link = nullptr) {
    return scheduler_.after_real(seconds, std::move(fn), link);
  }

  // Driving the world.
  void step();
  void run_frames(int frames);
  void run_for(double real_seconds);
  // Steps until the predicate holds (checked before each frame) or `limit` real seconds pass.
  bool run_until(const std::function<bool()>& pred, double limit_real_seconds = 60.0);
  bool stopped() const { return device_.quit_requested(); }

  // Number of per-frame hook calls made in the last frame (for benchmarks and tests).
  std::size_t last_frame_updates() const { return last_frame_updates_; }

  // Called once each frame has ended, after the scene switch (the services journal writes its
  // frame's lines out here). Not game behaviour: nothing of the frame is left to change.
  Listeners<>& frame_ended() { return frame_ended_; }

 private:
  // The engine's own parts drive activation, focus and scene unloading through these.
  friend class GameObject;
  friend class Component;
  friend class Scenes;
  friend class Device;

  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder final : HolderBase {
    explicit Holder(World& w) : value(w) {}
    T value;
  };

  void activate_tree(GameObject& object);
  void deactivate_tree(GameObject& object);
  void wake(Component& component);
  void put_to_sleep(Component& component);
  void unload_scene_objects();
  void deliver_focus(bool focused);
  GameObject& adopt(std::unique_ptr<GameObject> object);
  // The parent an object may be given: null (and logged) for one that is being destroyed.
  GameObject* usable_parent(GameObject* parent, std::string_view child, const char* what);
  // True (and logged) when called from inside a frame.
  bool inside_frame(const char* what);
  HookList& hooks(FrameHook h) { return hook_lists_[static_cast<std::size_t>(h)]; }

  void run_pending_starts();
  static void mark_dying(GameObject& object);
  void destroy_tree(GameObject& object);
  void destroy_component_now(Component& component);
  void end_of_frame();
  void run_deferred_destruction();
  void compact();
  GameObject& clone_tree(const GameObject& original, GameObject* parent, CloneMap& map);
  // A copy of `original`, posed (when given) before its hooks run.
  GameObject& spawn(const GameObject& original, GameObject* parent, const Vector3* position,
                    const Quaternion* rotation);

  WorldOptions options_;
  Log log_;
  Random random_;
  Time time_;
  Scheduler scheduler_;
  Device device_;
  std::unique_ptr<PrefStore> prefs_;
  Scenes scenes_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Tweens> tweens_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::array<HookList, kFrameHookCount> hook_lists_{HookList(FrameHook::PhysicsStep), HookList(FrameHook::Update),
                                                    HookList(FrameHook::LateUpdate), HookList(FrameHook::Focus)};
  std::vector<Component*> pending_start_;
  std::vector<Ref<GameObject>> destroy_objects_;
  std::vector<Ref<Component>> destroy_components_;
  std::vector<GameObject*> compact_objects_;
  bool dead_objects_ = false;
  int holding_ = 0;
  bool in_frame_ = false;
  std::size_t last_frame_updates_ = 0;
  Listeners<> frame_ended_;
  std::unordered_map<std::type_index, std::unique_ptr<HolderBase>> extensions_;
  std::vector<std::type_index> extension_order_;
};

}  // namespace engine
