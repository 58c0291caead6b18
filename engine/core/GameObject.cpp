/*
 * Links objects into a tree and keeps their activity in step with it. set_active and set_parent
 * change the object's own flag or links first, then hand the object to the world, which activates
 * or deactivates the tree below it. Both message forms go through deliver_message, which allows
 * for receivers that change or destroy objects while it runs. CloneMap finds the copy that belongs
 * to an original.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject& GameObject::root() {
  GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return *g;
}

const GameObject& GameObject::root_const() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return *g;
}

// The flag is kept on the root, so setting it on any object applies to the whole tree.
void GameObject::set_persistent(bool on) { root().persistent_ = on; }

void GameObject::set_active(bool on) {
  if (on == active_self_ || going()) return;
  active_self_ = on;
  if (on) {
    // Under an inactive parent only the object's own flag is recorded; it takes effect once the
    // parents are active too.
    if (should_be_active()) world_->activate_tree(*this);
  } else if (active_in_hierarchy_) {
    world_->deactivate_tree(*this);
  }
}

std::size_t GameObject::sibling_index() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<std::size_t>(it - parent_->children_.begin());
}

GameObject* GameObject::find_child(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty()) {
    // For "arm/hand" the first pass looks for a child "arm" and leaves "hand"; the second finds no
    // slash, looks for "hand" and ends the loop. Only direct children of the current object are
    // compared, and the first match wins.
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : at->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and gives null.
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

void GameObject::set_parent(GameObject* parent, bool keep_world_pose) {
  if (parent == parent_ || parent == this || destroyed_) return;
  if (dying_) {
    world_->log().error("SetParent refused: '" + name_ + "' is being destroyed; it goes with its parent");
    return;
  }
  if (parent && parent->going()) {
    world_->log().error("SetParent refused: '" + parent->name_ + "' is being destroyed; '" + name_ +
                        "' stays where it was. Parent it before the destroy or to another object");
    return;
  }
  // Climbs from the new parent to its root; meeting this object on the way means the parent lies
  // below it.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose must be read before the links change, because it is computed through the parent
  // chain.
  const Vector3 pos = transform_.position();
  const Quaternion rot = transform_.rotation();
  const Vector3 scale = transform_.lossy_scale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  transform_.touch();  // the world pose now derives from another chain
  if (keep_world_pose) {
    transform_.set_position(pos);
    transform_.set_rotation(rot);
    // The local scale is the world scale divided by the parent's, per axis: 6 under a parent of 2
    // gives 3. An axis where the parent's scale is 0 takes the world value undivided.
    const Vector3 ps = parent_ ? parent_->transform_.lossy_scale() : Vector3(1.0f);
    transform_.set_local_scale(Vector3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                       ps.z != 0 ? scale.z / ps.z : scale.z));
  }
  // Moving between active and inactive parents can change the activity without a call to
  // set_active. This runs last, so that hooks see the new parent and pose.
  const bool wanted = should_be_active();
  if (wanted && !active_in_hierarchy_) world_->activate_tree(*this);
  if (!wanted && active_in_hierarchy_) world_->deactivate_tree(*this);
}

bool GameObject::deliver_message(std::string_view name, const std::any& value) {
  if (!active_in_hierarchy_ || destroyed_) return false;
  bool handled = false;
  // By index and through a reference: a receiver may add components or destroy the object.
  const Ref<GameObject> self(this);
  // The size is read again on each pass, so a component added by a receiver gets the message as
  // well. Delivery does not end at the first one that handles it.
  for (std::size_t i = 0; i < components_.size() && self && active_in_hierarchy_; ++i) {
    Component& c = *components_[i];
    if (!c.destroyed_ && c.on_message(name, value)) handled = true;
  }
  return handled;
}

bool GameObject::send_message(std::string_view name, const std::any& value, bool require_receiver) {
  const bool handled = deliver_message(name, value);
  if (!handled && require_receiver)
    world_->log().error("SendMessage " + std::string(name) + " has no receiver!");
  return handled;
}

bool GameObject::send_message_upwards(std::string_view name, const std::any& value, bool require_receiver) {
  bool handled = false;
  // The chain is read as the message climbs; a receiver may re-parent or destroy objects.
  for (Ref<GameObject> at(this); at;) {
    if (at->deliver_message(name, value)) handled = true;
    // The parent is read after delivery, so a re-parented object passes the message to its new
    // parent; if the object is gone, the climb ends.
    at = at ? Ref<GameObject>(at->parent_) : Ref<GameObject>();
  }
  if (!handled && require_receiver)
    world_->log().error("SendMessage " + std::string(name) + " has no receiver!");
  return handled;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  // Taken before the move below, which leaves c empty.
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Comes after the owner is set and the list holds the component, since its hooks may use both.
  if (active_in_hierarchy_) world_->wake(ref);
}

// Null means the object was not among those copied, which lets a caller tell references inside the
// hierarchy from those pointing out of it.
GameObject* CloneMap::map(const GameObject* original) const {
  for (const auto& [from, to] : objects_)
    if (from == original) return to;
  return nullptr;
}

Component* CloneMap::map(const Component* original) const {
  for (const auto& [from, to] : components_)
    if (from == original) return to;
  return nullptr;
}

}  // namespace engine
