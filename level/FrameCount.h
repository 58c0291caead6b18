#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/Overlay.h"
#include "level/MirrorReflection.h"

namespace game {

// An on-screen tuning panel for the water, drawn every frame through the world's overlay: the
// frame rate (frames counted over each `intevalTime` seconds of real time), the light's colour,
// the shore-line and reflection intensities, the transparency and the reflection switch. Its
// values reach the light and the water material every frame, and its transparency the scene's
// first MirrorReflection (looked up when the panel is created).
class FrameCount : public engine::Behaviour<FrameCount> {
 public:
  static constexpr int kFontSize = 25;

  engine::Ref<engine::Light> directLight;
  engine::Ref<MirrorReflection> mirrorReflection;
  engine::MaterialRef oceanMat;
  float intevalTime = 1.0f;
  float frameCount = 0.0f;
  engine::Color lightColor = engine::Color::white();
  float reflectionIntensity = 0.3f;
  float shoreLineIntensity = 4.8f;
  float alpha = 0.7f;

  void on_create() override;
  void on_start() override;
  void on_update() override;

 private:
  engine::Routine count_frames();
  void draw();

  engine::OverlayStyle style_;
};

}  // namespace game
