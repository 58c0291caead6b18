/*
 * Free helpers that level components call to switch scene objects and to describe their asset
 * fields as text. show_for_game_seconds does its showing half through set_active_field, which also
 * logs an empty field, and leaves the hiding half to a timer on the world's game clock. The
 * asset_text overloads only read; the list form is built on the single-clip form.
 */
#include "level/LevelObjects.h"

#include "engine/core/World.h"
#include "engine/registry/TextValue.h"
#include "engine/text/ExactText.h"

namespace game {

bool is_player(const engine::Collider& collider) { return collider.game_object().compare_tag("Player"); }

void set_active_field(const engine::Component& owner, const engine::Ref<engine::GameObject>& object,
                      std::string_view field, bool on) {
  if (engine::GameObject* o = object.get()) {
    o->set_active(on);
    return;
  }
  owner.world().log().warning(std::string(field) + " of '" + owner.game_object().name() + "' is not set",
                              owner.log_context());
}

void show_for_game_seconds(engine::Component& owner, const engine::Ref<engine::GameObject>& hint,
                           std::string_view field, double seconds) {
  set_active_field(owner, hint, field, true);
  // An empty reference was already logged by the call above, so no hide is scheduled for it.
  if (!hint) return;
  // The lambda keeps its own copy of the reference and asks it again when the time is up, since
  // the object may be gone by then.
  const engine::Ref<engine::GameObject> shown = hint;
  owner.world().after_game(
      seconds, [shown] {
        if (engine::GameObject* o = shown.get()) o->set_active(false);
      },
      &owner);
}

std::string asset_text(const engine::ClipRef& clip) { return clip ? clip->name : std::string(); }

std::string asset_text(const std::vector<engine::ClipRef>& clips) {
  std::string out;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    // An empty slot keeps its place in the list: clips a, none and b give "a, , b".
    if (i) out += ", ";
    out += asset_text(clips[i]);
  }
  return out;
}

std::string asset_text(const engine::MaterialRef& material) { return material ? material->name : std::string(); }

std::string asset_text(const engine::AnimationClipRef& clip) { return clip ? clip->name : std::string(); }

std::string asset_text(const engine::Gradient& gradient) {
  std::string out;
  for (const auto& key : gradient.color_keys()) {
    if (!out.empty()) out += ", ";
    const engine::Color c = gradient.evaluate(key.time);
    out += engine::text::of(key.time) + " " + engine::TextCodec<engine::Color>::write(c);
  }
  return out;
}

}  // namespace game
