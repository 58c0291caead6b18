#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace platform {

// The aeroplane's follow camera. Outside view: behind and above its main target, looking at
// it. Cockpit view: at the second target's pose, with the cockpit-view object shown. After
// clear_target() it follows nothing and stays where it was until given a target again. It
// looks through `camera`, the engine camera on its child object, which moves with it.
class AeroplaneFollowCamera : public engine::Behaviour<AeroplaneFollowCamera> {
 public:
  engine::Ref<engine::GameObject> target;         // outside view
  engine::Ref<engine::GameObject> second_target;  // cockpit view
  engine::Ref<engine::GameObject> cockpit_view;   // shown in the cockpit view only
  float distance = 14.0f;
  float height = 4.0f;
  // The inner camera; filled by make(), else found below the rig when it is created.
  engine::Ref<engine::Camera> camera;

  static AeroplaneFollowCamera& make(engine::World& world, std::string name = "planecam",
                                     engine::GameObject* parent = nullptr);

  // On: follow the second target and show the cockpit-view object; off: the reverse.
  void set_cockpit_view(bool on);
  bool in_cockpit() const { return cockpit_; }
  void clear_target();
  // The target being followed now, or null.
  engine::GameObject* followed() const;

  void on_cloned(const engine::CloneMap& map) override;
  void on_create() override;
  void on_late_update() override;

 private:
  void place();

  bool cockpit_ = false;
};

}  // namespace platform
