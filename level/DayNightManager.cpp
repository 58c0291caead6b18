/*
 * Each update advances one clock, TimeOfDay, and derives the rest from it: effects and window glow
 * from the day test, ambient light and sun from the fraction of the day gone. No other state is
 * carried between frames, so changing TimeOfDay moves the whole scene at the next update.
 */
#include "level/DayNightManager.h"

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/registry/Registry.h"
#include "engine/render/RenderSettings.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
using D = DayNightManager;
const engine::Registration<D> registration("DayNightManager", [](auto& t) {
  t.field("TimeOfDay", &D::TimeOfDay)
      .field("TimeSpeed", &D::TimeSpeed)
      .read_only("AmbientColor", [](const D& d) { return asset_text(d.AmbientColor); })
      .read_only("DirectionalColor", [](const D& d) { return asset_text(d.DirectionalColor); })
      .field("Sun", &D::Sun)
      .field("StarsFx", &D::StarsFx)
      .field("CloudsFx", &D::CloudsFx)
      .read_only("CityBuildings", [](const D& d) { return asset_text(d.CityBuildings); });
});

void set_if(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->set_active(on);
}
}  // namespace

void DayNightManager::on_create() {
  // Replaces a value set in the field beforehand, so a level begins at hour 10.
  TimeOfDay = kStartHour;
  // Both effects stay hidden until the first update picks one.
  set_if(StarsFx, false);
  set_if(CloudsFx, false);
}

void DayNightManager::on_update() {
  // Wrapped into 0..24 either way, so a cycle run backwards stays within the day too.
  TimeOfDay = engine::Mathf::repeat(TimeOfDay + world().time().delta() * TimeSpeed, 24.0f);
  const bool day = is_day(TimeOfDay);
  set_if(StarsFx, !day);
  set_if(CloudsFx, day);
  if (CityBuildings) {
    if (day)
      CityBuildings->disable_keyword(kEmission);
    else
      CityBuildings->enable_keyword(kEmission);
  }
  // Runs from 0 at midnight towards 1, the span the gradients are read over; hour 10 gives about
  // 0.417.
  const float p = TimeOfDay / 24.0f;
  engine::RenderSettings::of(world()).ambient_light = AmbientColor.evaluate(p);
  if (engine::Light* sun = Sun.get()) {
    sun->color = DirectionalColor.evaluate(p);
    // The pitch is -90 degrees at midnight, 0 at hour 6 (0.25 * 360 - 90), 90 at noon and 180 at
    // hour 18.
    sun->game_object().transform().set_local_euler_angles({p * 360.0f - 90.0f, 170.0f, 0.0f});
  }
}

}  // namespace game
