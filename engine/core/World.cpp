#include "engine/core/World.h"

#include <algorithm>
#include <utility>

#include "engine/core/HookGuard.h"
#include "engine/core/Statics.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Overlay.h"

namespace engine {

namespace {
// Live worlds in creation order; worlds may end in any order.
std::vector<World*>& live_worlds() {
  static std::vector<World*> worlds;
  return worlds;
}
}  // namespace

World* World::current() { return live_worlds().empty() ? nullptr : live_worlds().back(); }

World::World(WorldOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      time_(&log_),
      scheduler_(time_, log_),
      device_(time_),
      scenes_(*this),
      physics_(std::make_unique<Physics>(*this)),
      tweens_(std::make_unique<Tweens>(TweensKey{}, *this)) {
  Statics::reset_all();
  live_worlds().push_back(this);
  log_.set_echo(options_.log_echo);
  time_.set_real_frame_length(options_.real_frame_length);
  prefs_ = options_.data_dir ? PrefStore::open(*options_.data_dir, log_) : PrefStore::in_memory();
}

World::~World() {
  // Take the scene down with its hooks, as quitting the application would.
  for (GameObject* r : roots())
    if (!r->destroyed_) destroy_immediate(*r);
  // Templates, and whatever the hooks above created; by index, as hooks may create more.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (!objects_[i]->destroyed_ && !objects_[i]->parent_) destroy_immediate(*objects_[i]);
  tweens_.reset();
  physics_.reset();
  objects_.clear();
  // Newest first, so an extension may use one made before it while it goes.
  for (auto it = extension_order_.rbegin(); it != extension_order_.rend(); ++it) extensions_.erase(*it);
  std::erase(live_worlds(), this);
}

// ---- creation ---------------------------------------------------------------------------------

GameObject& World::adopt(std::unique_ptr<GameObject> object) {
  objects_.push_back(std::move(object));
  return *objects_.back();
}

GameObject* World::usable_parent(GameObject* parent, std::string_view child, const char* what) {
  if (!parent || !parent->going()) return parent;
  log_.error(std::string(what) + " refused the parent '" + parent->name_ + "' of '" + std::string(child) +
             "': it is being destroyed; the new object is made at the root");
  return nullptr;
}

GameObject& World::create(std::string name, GameObject* parent) {
  parent = usable_parent(parent, name, "Create");
  GameObject& g = adopt(std::make_unique<GameObject>(*this, std::move(name)));
  if (parent) {
    g.parent_ = parent;
    parent->children_.push_back(&g);
    if (parent->active_in_hierarchy_) activate_tree(g);
  } else if (holding_ > 0) {
    g.held_ = true;
  } else {
    activate_tree(g);
  }
  return g;
}

GameObject& World::create_template(std::string name) {
  GameObject& g = adopt(std::make_unique<GameObject>(*this, std::move(name)));
  g.template_ = true;
  return g;
}

GameObject& World::clone_tree(const GameObject& original, GameObject* parent, CloneMap& map) {
  GameObject& g = adopt(std::make_unique<GameObject>(*this, original.name_));
  map.objects_.emplace_back(&original, &g);
  g.tag_ = original.tag_;
  g.layer_ = original.layer_;
  g.active_self_ = original.active_self_;
  g.transform_.set_local_position(original.transform_.local_position());
  g.transform_.set_local_rotation(original.transform_.local_rotation());
  g.transform_.set_local_scale(original.transform_.local_scale());
  if (parent) {
    g.parent_ = parent;
    parent->children_.push_back(&g);
  }
  for (const auto& c : original.components_) {
    if (c->destroyed_) continue;
    auto copy = c->clone();
    copy->owner_ = &g;
    map.components_.emplace_back(c.get(), copy.get());
    g.components_.push_back(std::move(copy));
  }
  for (const GameObject* child : original.children_)
    if (!child->destroyed_) clone_tree(*child, &g, map);
  return g;
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  return spawn(original, parent, nullptr, nullptr);
}

GameObject& World::instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               GameObject* parent) {
  return spawn(original, parent, &position, &rotation);
}

GameObject& World::spawn(const GameObject& original, GameObject* parent, const Vector3* position,
                         const Quaternion* rotation) {
  parent = usable_parent(parent, original.name_, "Instantiate");
  CloneMap map;
  GameObject& g = clone_tree(original, parent, map);
  g.name_ = original.name_ + "(Clone)";
  // Placed before activation, so its hooks see the final pose.
  if (position) g.transform_.set_position(*position);
  if (rotation) g.transform_.set_rotation(*rotation);
  for (const auto& [from, to] : map.components_) to->on_cloned(map);
  if (!parent && holding_ > 0) {
    g.held_ = true;
  } else if (g.active_self_ && (parent ? parent->active_in_hierarchy_ : true)) {
    activate_tree(g);
  }
  return g;
}

void World::build(const std::function<void(World&)>& builder) {
  const std::size_t first = objects_.size();
  ++holding_;
  builder(*this);
  --holding_;
  if (holding_ > 0) return;
  // Activate the held roots in creation order; index loop since hooks may create objects.
  for (std::size_t i = first; i < objects_.size(); ++i) {
    GameObject& g = *objects_[i];
    if (!g.held_ || g.destroyed_) continue;
    g.held_ = false;
    if (g.active_self_ && !g.parent_ && !g.template_) activate_tree(g);
  }
}

// ---- activation -------------------------------------------------------------------------------

void World::activate_tree(GameObject& g) {
  if (g.going() || g.active_in_hierarchy_) return;
  if (g.deactivating_) {
    g.reactivate_ = true;  // applied when the deactivation ends
    return;
  }
  g.active_in_hierarchy_ = true;
  for (std::size_t i = 0; i < g.components_.size(); ++i) {
    if (!g.active_in_hierarchy_) return;  // a hook deactivated it again
    wake(*g.components_[i]);
  }
  const auto children = g.children_;  // a hook may destroy or re-parent a child meanwhile
  for (GameObject* child : children) {
    if (!g.active_in_hierarchy_) return;
    if (child->parent_ == &g && child->active_self_) activate_tree(*child);
  }
}

// A hook that asks for this object to be active again while it deactivates (its own, or one
// of a descendant) would otherwise wake the components already put to sleep while the rest
// of the walk went on putting the others to sleep. The request waits for the walk to finish.
void World::deactivate_tree(GameObject& g) {
  if (!g.active_in_hierarchy_) return;
  g.active_in_hierarchy_ = false;
  g.deactivating_ = true;
  for (std::size_t i = 0; i < g.components_.size(); ++i) {
    Component& c = *g.components_[i];
    if (c.live_) put_to_sleep(c);
    c.stop_all_routines();
  }
  // Over a copy: a hook may destroy or re-parent a child, which would shift the list under us.
  const auto children = g.children_;
  for (GameObject* child : children)
    if (child->parent_ == &g) deactivate_tree(*child);
  g.deactivating_ = false;
  if (std::exchange(g.reactivate_, false) && g.should_be_active()) activate_tree(g);
}

void World::wake(Component& c) {
  if (c.destroyed_) return;
  if (!c.created_) {
    c.created_ = true;
    guarded(c, Hook::Create, [&] { c.on_create(); });
  }
  if (c.live_ || c.destroyed_ || !c.enabled_ || !c.owner_->active_in_hierarchy_) return;
  c.live_ = true;
  const std::uint8_t mask = c.frame_hooks();
  for (std::size_t k = 0; k < kFrameHookCount; ++k) {
    if ((mask & (1u << k)) == 0) continue;
    // Focus reaches every live component; the per-frame hooks wait for the started hook.
    const bool callable = c.started_ || static_cast<FrameHook>(k) == FrameHook::Focus;
    hook_lists_[k].add(c, callable);
  }
  if (!c.started_ && c.pending_slot_ == Component::kNoSlot) {
    c.pending_slot_ = static_cast<std::uint32_t>(pending_start_.size());
    pending_start_.push_back(&c);
  }
  guarded(c, Hook::Enable, [&] { c.on_enable(); });
}

void World::put_to_sleep(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  for (HookList& list : hook_lists_) list.remove(c);
  guarded(c, Hook::Disable, [&] { c.on_disable(); });
}

void World::run_pending_starts() {
  // By index: a started hook may enable more components, which start in this pass too.
  for (std::size_t i = 0; i < pending_start_.size(); ++i) {
    Component* c = pending_start_[i];
    if (!c) continue;
    pending_start_[i] = nullptr;
    c->pending_slot_ = Component::kNoSlot;
    if (c->live_ && !c->started_) {
      c->started_ = true;
      for (HookList& list : hook_lists_) list.make_callable(*c);
      guarded(*c, Hook::Start, [c] { c->on_start(); });
    }
  }
  pending_start_.clear();
}

void World::deliver_focus(bool focused) {
  HookList& list = hooks(FrameHook::Focus);
  const std::size_t n = list.size();
  // Pause is reported before a focus gain and after a focus loss, as a phone does.
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = list.at(i)) {
      if (focused) guarded(*c, Hook::ApplicationPause, [c] { c->on_application_pause(false); });
      if (c->live_) guarded(*c, Hook::ApplicationFocus, [c, focused] { c->on_application_focus(focused); });
      if (!focused && c->live_) guarded(*c, Hook::ApplicationPause, [c] { c->on_application_pause(true); });
    }
}

// ---- destruction ------------------------------------------------------------------------------

void World::destroy(GameObject& g) {
  if (g.destroy_requested_ || g.destroyed_) return;
  g.destroy_requested_ = true;
  destroy_objects_.emplace_back(&g);
}

void World::destroy(GameObject& g, double game_seconds) {
  Ref<GameObject> ref(&g);
  after_game(game_seconds, [this, ref] { if (GameObject* o = ref.get()) destroy(*o); }, &g);
}

void World::destroy(Component& c) {
  if (c.destroyed_) return;
  destroy_components_.emplace_back(&c);
}

// From here on the tree is fixed: nothing is parented into it or out of it while its hooks
// run, so no object is left pointing at a parent that is about to be freed.
void World::mark_dying(GameObject& g) {
  g.dying_ = true;
  for (GameObject* child : g.children_) mark_dying(*child);
}

void World::destroy_immediate(GameObject& g) {
  if (g.going()) return;
  if (g.active_in_hierarchy_) deactivate_tree(g);
  if (g.going()) return;  // a disabled hook destroyed it
  if (g.parent_) {
    std::erase(g.parent_->children_, &g);
    g.parent_ = nullptr;
  }
  mark_dying(g);
  destroy_tree(g);
}

void World::destroy_tree(GameObject& g) {
  if (g.destroyed_) return;
  for (std::size_t i = 0; i < g.components_.size(); ++i) destroy_component_now(*g.components_[i]);
  for (std::size_t i = 0; i < g.children_.size(); ++i) destroy_tree(*g.children_[i]);
  g.children_.clear();
  g.destroyed_ = true;
  g.mark_dead();
  dead_objects_ = true;
}

void World::destroy_immediate(Component& c) {
  destroy_component_now(c);
}

void World::destroy_component_now(Component& c) {
  if (c.destroyed_) return;
  if (c.live_) put_to_sleep(c);
  c.stop_all_routines();
  c.destroyed_ = true;
  if (c.pending_slot_ != Component::kNoSlot) {
    pending_start_[c.pending_slot_] = nullptr;
    c.pending_slot_ = Component::kNoSlot;
  }
  if (c.created_) guarded(c, Hook::Destroy, [&] { c.on_destroy(); });
  c.mark_dead();
  if (!c.owner_->compact_queued_) {
    c.owner_->compact_queued_ = true;
    compact_objects_.push_back(c.owner_);
  }
}

void World::unload_scene_objects() {
  // By index: hooks may create objects, which belong to the old scene too.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject& o = *objects_[i];
    if (!o.parent_ && !o.destroyed_ && !o.persistent_) destroy_immediate(o);
  }
  compact();
}

void World::compact() {
  for (GameObject* g : compact_objects_) {
    g->compact_queued_ = false;
    std::erase_if(g->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  }
  compact_objects_.clear();
  if (dead_objects_) {
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    dead_objects_ = false;
  }
  for (HookList& list : hook_lists_) list.compact();
}

void World::run_deferred_destruction() {
  for (std::size_t i = 0; i < destroy_objects_.size(); ++i)
    if (GameObject* g = destroy_objects_[i].get()) destroy_immediate(*g);
  destroy_objects_.clear();
  for (std::size_t i = 0; i < destroy_components_.size(); ++i)
    if (Component* c = destroy_components_[i].get()) destroy_component_now(*c);
  destroy_components_.clear();
  // Component memory of destroyed objects goes with the objects themselves.
  std::erase_if(compact_objects_, [](GameObject* g) { return g->destroyed_; });
  compact();
}

void World::end_of_frame() {
  run_deferred_destruction();
  scenes_.end_of_frame();
  // What the new scene's creation hooks destroyed (a duplicate of a persistent object) goes
  // before that scene's first frame, so it never starts and is never found.
  if (!destroy_objects_.empty() || !destroy_components_.empty()) run_deferred_destruction();
}

// ---- lookups ----------------------------------------------------------------------------------

GameObject* World::find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->active_in_hierarchy_ && !o->destroyed_ && o->name_ == name) return o.get();
  return nullptr;
}

GameObject* World::find_path(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->parent_ || !o->active_in_hierarchy_ || o->destroyed_ || o->name_ != first) continue;
    if (slash == std::string_view::npos) return o.get();
    GameObject* g = o->find_child(path.substr(slash + 1));
    if (g && g->active_in_hierarchy_) return g;
  }
  return nullptr;
}

GameObject* World::find_with_tag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->active_in_hierarchy_ && !o->destroyed_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->active_in_hierarchy_ && !o->destroyed_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->parent_ && !o->destroyed_ && !o->template_) out.push_back(o.get());
  return out;
}

// ---- the frame --------------------------------------------------------------------------------

bool World::inside_frame(const char* what) {
  if (!in_frame_) return false;
  log_.error(std::string(what) +
             " refused: a frame is running (called from a hook, routine or callback); wait for the next frame "
             "instead");
  return true;
}

namespace {
// The walks call through member pointers. A direct call is compiled to first test whether the
// hook is the empty one of Component (none of these components has it), and that test waits
// for each component's memory in turn; a plain virtual call lets the processor run ahead.
// Measured: at 100k components a frame of per-frame hooks took 20.8 ns a component, 15.8 after.
constexpr void (Component::*physics_step_hook)() = &Component::on_physics_step;
constexpr void (Component::*update_hook)() = &Component::on_update;
constexpr void (Component::*late_update_hook)() = &Component::on_late_update;

// Calls `hook` on each callable component of the list that was there when the walk began.
// The try block is entered once per walk, not once per call: after a throw the walk is taken
// up again behind the component that threw.
void walk(HookList& list, void (Component::*hook)(), Hook name, std::size_t* calls = nullptr) {
  const std::size_t n = list.size();
  std::size_t i = 0;
  std::size_t made = 0;
  while (i < n) {
    Component* c = nullptr;
    try {
      for (; i < n; ++i)
        if ((c = list.at(i))) {
          (c->*hook)();
          ++made;
        }
    } catch (...) {
      ++made;
      hook_threw(*c, name);
      ++i;
    }
  }
  if (calls) *calls = made;
}
}  // namespace

void World::step() {
  // A frame stepped from inside a frame would run its phases over lists the outer frame is
  // walking, and advance the clocks under it.
  if (stopped() || inside_frame("World::step")) return;
  in_frame_ = true;
  const int physics_steps = time_.advance_frame();
  scheduler_.begin_frame();
  log_.set_frame(time_.frame());

  device_.process_input(*this);
  if (has_extension<Overlay>()) extension<Overlay>().begin_frame();

  // Components enabled during a walk join the end of its list and wait for the next one.
  for (int s = 0; s < physics_steps; ++s) {
    run_pending_starts();
    walk(hooks(FrameHook::PhysicsStep), physics_step_hook, Hook::PhysicsStep);
    physics_->step(Time::kFixedStep);
    scheduler_.resume_after_physics_step();
  }

  run_pending_starts();
  walk(hooks(FrameHook::Update), update_hook, Hook::Update, &last_frame_updates_);

  scheduler_.resume_waiting();
  tweens_->update(TweensKey{});
  scheduler_.run_delayed_calls();

  walk(hooks(FrameHook::LateUpdate), late_update_hook, Hook::LateUpdate);
  Camera::render_all(*this);

  end_of_frame();
  in_frame_ = false;
  frame_ended_.invoke();
}

void World::run_frames(int frames) {
  if (inside_frame("World::run_frames")) return;
  for (int i = 0; i < frames && !stopped(); ++i) step();
}

void World::run_for(double real_seconds) {
  if (inside_frame("World::run_for")) return;
  const std::int64_t end = time_.real_ticks() + Time::ticks_of(real_seconds);
  while (time_.real_ticks() < end && !stopped()) step();
}

bool World::run_until(const std::function<bool()>& pred, double limit_real_seconds) {
  if (inside_frame("World::run_until")) return false;
  const std::int64_t end = time_.real_ticks() + Time::ticks_of(limit_real_seconds);
  while (!pred()) {
    if (time_.real_ticks() >= end || stopped()) return false;
    step();
  }
  return true;
}

}  // namespace engine
