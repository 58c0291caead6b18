#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace game {

// The day-night cycle of a level: the time of day advances by `TimeSpeed` hours per second of
// game time (so a paused game holds it), wrapping round at 24. From 5 to 19 hours, both
// included, it is day: clouds on, stars off, the city's lit windows (the "_EMISSION" keyword
// of `CityBuildings`) off; otherwise night, the other way round. The ambient light and the sun
// take their colours from the gradients at the time of day over 24, and the sun turns once a
// day, at the horizon at 6 and 18 hours.
class DayNightManager : public engine::Behaviour<DayNightManager> {
 public:
  static constexpr float kStartHour = 10.0f;
  static constexpr const char* kEmission = "_EMISSION";

  float TimeOfDay = kStartHour;
  float TimeSpeed = 0.0f;
  engine::Gradient AmbientColor;
  engine::Gradient DirectionalColor;
  engine::Ref<engine::Light> Sun;
  engine::Ref<engine::GameObject> StarsFx;
  engine::Ref<engine::GameObject> CloudsFx;
  engine::MaterialRef CityBuildings;

  void on_create() override;
  void on_update() override;

  static bool is_day(float hour) { return hour >= 5.0f && hour <= 19.0f; }
};

}  // namespace game
