#pragma once
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A node of a scene: name, tag, layer, own active flag, ordered children, a transform and
// the components attached to it. Objects are created and destroyed through the World.
class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool compare_tag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l) {
    layer_ = l;
    transform_.notice_object_write();
  }

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  // Activating runs created (first time) and enabled of this object's components and of its
  // active descendants inside this call; deactivating runs disabled and stops their routines.
  // A hook that reactivates the object while it deactivates takes effect once the
  // deactivation is complete, so the flags and the hooks that ran always agree.
  void set_active(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  GameObject& root();
  // Moves this object under `parent` (null: to the root). Refused (logged) when either object
  // is being destroyed: the object stays where it was.
  void set_parent(GameObject* parent, bool keep_world_pose = true);
  std::size_t child_count() const { return children_.size(); }
  GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<GameObject*>& children() const { return children_; }
  std::size_t sibling_index() const;
  // Child by name or by a path "a/b/c" below this object, active or not.
  GameObject* find_child(std::string_view path) const;

  // Objects kept across scene loads (applies to the root of this object).
  void set_persistent(bool on = true);
  bool persistent() const { return root_const().persistent_; }
  bool is_template() const { return root_const().template_; }

  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_all() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then descendants depth first; inactive ones only when asked.
  template <class T>
  T* get_in_children(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (GameObject* ch : children_)
      if (T* t = ch->get_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_all_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    collect_in_children(out, include_inactive);
    return out;
  }
  template <class T>
  T* get_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  // Sends a named message to every component of this object, enabled or not; true when one
  // of them handled it. An inactive object hears nothing. A message that nobody handles is no
  // error unless `require_receiver`, in which case it is logged.
  bool send_message(std::string_view name, const std::any& value = {}, bool require_receiver = false);
  // The same for this object, then each of its parents up to the root.
  bool send_message_upwards(std::string_view name, const std::any& value = {}, bool require_receiver = false);

  std::size_t component_count() const { return components_.size(); }
  Component* component(std::size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }

  bool destroy_requested() const { return destroy_requested_; }

 private:
  friend class World;
  friend class Component;

  const GameObject& root_const() const;
  // Destroyed, or in the middle of its destruction (its hooks are running).
  bool going() const { return destroyed_ || dying_; }
  // Whether the object ought to be active in the hierarchy, from its own flag and its parent.
  bool should_be_active() const {
    return active_self_ && !going() && (parent_ ? parent_->active_in_hierarchy_ : (!template_ && !held_));
  }
  bool deliver_message(std::string_view name, const std::any& value);
  void attach(std::unique_ptr<Component> c);
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (auto* t : get_all<T>()) out.push_back(t);
    for (GameObject* ch : children_) ch->collect_in_children(out, include_inactive);
  }

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool persistent_ = false;
  bool template_ = false;
  bool held_ = false;  // built but not yet activated (scene under construction)
  bool destroy_requested_ = false;
  bool dying_ = false;          // its destruction has begun: no object joins or leaves its tree
  bool destroyed_ = false;
  bool deactivating_ = false;   // a deactivation of this object is running its hooks
  bool reactivate_ = false;     // a hook asked for it to be active again meanwhile
  bool compact_queued_ = false; // destroyed components of it wait for the end of the frame
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Maps the objects and components of a template hierarchy to their copies.
class CloneMap {
 public:
  GameObject* map(const GameObject* original) const;
  Component* map(const Component* original) const;
  // A reference into the template becomes a reference to the copy; others stay as they are.
  template <class T>
  Ref<T> remap(const Ref<T>& r) const {
    if (!r) return r;
    if constexpr (std::is_base_of_v<GameObject, T>) {
      if (GameObject* g = map(r.get())) return Ref<T>(static_cast<T*>(g));
    } else {
      if (Component* c = map(r.get())) return Ref<T>(static_cast<T*>(c));
    }
    return r;
  }
  template <class T>
  T* remap(T* p) const {
    return remap(Ref<T>(p)).get();
  }

 private:
  friend class World;
  std::vector<std::pair<const GameObject*, GameObject*>> objects_;
  std::vector<std::pair<const Component*, Component*>> components_;
};

}  // namespace engine
