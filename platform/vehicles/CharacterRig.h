#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/EnumNames.h"

namespace platform {

// Which character: the walking robot (camera behind and above) or the on-foot shooter
// (first-person camera at eye height, "Mouse X" looks around).
enum class RigKind { WalkingRobot, OnFootShooter };
inline constexpr std::array<std::string_view, 2> kRigKindNames = {"WalkingRobot", "OnFootShooter"};

// A character the player walks with its own touch controls and camera. It walks only while
// its controls object is shown, from the "Vertical" (forward) and "Horizontal" (turn) axes. With
// a free body (a capsule, say) it walks on the ground: its body gets the walking velocity
// along the ground, keeps falling under gravity, is kept upright and stops at walls; without
// one its transform is moved. Its camera follows while shown.
class CharacterRig : public engine::Behaviour<CharacterRig> {
 public:
  RigKind kind = RigKind::WalkingRobot;
  engine::Ref<engine::GameObject> controls;
  engine::Ref<engine::GameObject> camera;
  engine::Ref<engine::Rigidbody> body;  // empty: the body on this object, if any

  std::string forward_axis = "Vertical";
  std::string turn_axis = "Horizontal";
  std::string look_axis = "Mouse X";  // shooter only
  float walk_speed = 4.0f;            // m/s forward; backwards at half
  float turn_rate = 120.0f;           // degrees per second
  float camera_distance = 6.0f;       // robot
  float camera_height = 3.0f;         // robot
  float eye_height = 1.7f;            // shooter

  // A camera object for rigs (the game's "robotCamera", the shooter's view): `name` under
  // `parent`, looking through an inner engine camera tagged "MainCamera" like the vehicle rigs,
  // so the water reflection mirrors it while it is shown.
  static engine::GameObject& make_camera(engine::World& world, std::string name, engine::GameObject* parent = nullptr);

  // The controls object is shown.
  bool under_control() const;

  void on_cloned(const engine::CloneMap& map) override;
  void on_create() override;
  void on_physics_step() override;
  void on_late_update() override;
};

}  // namespace platform

template <>
struct engine::EnumNames<platform::RigKind> : engine::NamesIn<platform::kRigKindNames> {};
