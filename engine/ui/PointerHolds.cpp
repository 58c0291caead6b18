/*
 * Keeps a list of held controls, one entry per control, each with an optional delayed call that
 * lets go of it. Letting go by hand, by time or by tree passes through drop, which cancels that
 * call before erasing the entry. The queries skip entries whose control is gone.
 */
#include "engine/ui/PointerHolds.h"

#include "engine/core/World.h"

namespace engine {

namespace {
// Starts at the parent, so an object is not under itself.
bool is_under(const GameObject& o, const GameObject& root) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p == &root) return true;
  return false;
}
}  // namespace

PointerHolds::~PointerHolds() = default;

PointerHolds& PointerHolds::of(World& world) { return world.extension<PointerHolds>(); }

void PointerHolds::hold(GameObject& control, std::optional<double> game_seconds) {
  // Ends an earlier hold and its timer: 5 s asked at 0 and again at 3 end at 8, not 5.
  release(control);
  Hold h{Ref<GameObject>(&control), {}};
  if (game_seconds) {
    Ref<GameObject> ref(&control);
    h.release_at = world_.after_game(*game_seconds, [this, ref] {
      if (const GameObject* o = ref.get()) release(*o);
    });
  }
  holds_.push_back(std::move(h));
}

void PointerHolds::drop(std::size_t i) {
  if (holds_[i].release_at.valid()) world_.scheduler().cancel(holds_[i].release_at);
  holds_.erase(holds_.begin() + static_cast<std::ptrdiff_t>(i));
}

bool PointerHolds::release(const GameObject& control) {
  for (std::size_t i = 0; i < holds_.size(); ++i)
    if (holds_[i].control.get() == &control) {
      drop(i);
      return true;
    }
  return false;
}

void PointerHolds::release_under(const GameObject& root) {
  // Backwards, as drop shifts later entries down: after dropping 1, old 2 sits at 1, already
  // visited.
  for (std::size_t i = holds_.size(); i-- > 0;) {
    const GameObject* o = holds_[i].control.get();
    // Entries of destroyed controls go too, whatever the root.
    if (!o || o == &root || is_under(*o, root)) drop(i);
  }
}

bool PointerHolds::held(const GameObject& control) const {
  for (const Hold& h : holds_)
    if (h.control.get() == &control) return true;
  return false;
}

bool PointerHolds::held_under(const GameObject& root, std::string_view name) const {
  for (const Hold& h : holds_)
    if (const GameObject* o = h.control.get(); o && o->name() == name && is_under(*o, root)) return true;
  return false;
}

std::vector<GameObject*> PointerHolds::held_controls() const {
  std::vector<GameObject*> out;
  for (const Hold& h : holds_)
    if (GameObject* o = h.control.get()) out.push_back(o);
  return out;
}

}  // namespace engine
