#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// The driving mirrors: each object carries the camera that renders one mirror. The level's
// mirror controls switch the back mirror, and the two side mirrors together.
class Mirrors : public engine::Behaviour<Mirrors> {
 public:
  // Out of line, so that whatever makes a Mirrors links its registration too: the class has no
  // hook of its own that would.
  ~Mirrors() override;

  engine::Ref<engine::GameObject> leftMirror;
  engine::Ref<engine::GameObject> rightMirror;
  engine::Ref<engine::GameObject> backMirror;

  void CameraOnBack();
  void CameraOffBack();
  void CameraOnSide();
  void CameraOffSide();

 private:
  void set_camera(const engine::Ref<engine::GameObject>& mirror, std::string_view field, bool on);
};

}  // namespace game
