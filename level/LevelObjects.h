#pragma once
// What the level components share: the player test of their trigger volumes, switching a scene
// reference on or off (logged when the scene left it empty), and the text forms of fields that
// scenes fill with assets rather than values.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"

namespace game {

// A collider counts as the player's when its own object is tagged "Player" (the vehicles are).
bool is_player(const engine::Collider& collider);

// Activates or deactivates the object a field of `owner` names; an empty field is logged with
// the field's name and nothing happens.
void set_active_field(const engine::Component& owner, const engine::Ref<engine::GameObject>& object,
                      std::string_view field, bool on);

// Shows `hint` now and hides it `seconds` of game time later. Each call hides it on its own
// schedule, so of two overlapping showings the earlier one ends it. The pending hide is dropped
// with `owner`.
void show_for_game_seconds(engine::Component& owner, const engine::Ref<engine::GameObject>& hint,
                           std::string_view field, double seconds);

// Texts of asset fields, for the registry: names, or "" for none.
std::string asset_text(const engine::ClipRef& clip);
std::string asset_text(const std::vector<engine::ClipRef>& clips);
std::string asset_text(const engine::MaterialRef& material);
std::string asset_text(const engine::AnimationClipRef& clip);
// "time r g b a" for each key of a gradient (alpha from the alpha keys), keys separated by ", ".
std::string asset_text(const engine::Gradient& gradient);

}  // namespace game
