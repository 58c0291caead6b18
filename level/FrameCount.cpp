/*
 * Combines a frame counter with a panel of sliders whose values live in this component. A
 * coroutine measures the rate in real time, while each update first sends the stored values to the
 * light and water material, then draws the panel and stores what the user changed. Slider changes
 * to those two therefore show one frame later, whereas the mirror's switch and alpha are written
 * during drawing.
 */
#include "level/FrameCount.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/registry/Registry.h"
#include "engine/text/ExactText.h"
#include "level/LevelObjects.h"

namespace game {

namespace {
using F = FrameCount;
const engine::Registration<F> registration("FrameCount", [](auto& t) {
  t.field("directLight", &F::directLight)
      .field("mirrorReflection", &F::mirrorReflection)
      .read_only("oceanMat", [](const F& f) { return asset_text(f.oceanMat); })
      .field("intevalTime", &F::intevalTime)
      .field("frameCount", &F::frameCount)
      .field("lightColor", &F::lightColor)
      .field("reflectionIntensity", &F::reflectionIntensity)
      .field("shoreLineIntensity", &F::shoreLineIntensity)
      .field("alpha", &F::alpha);
});

// The panel's layout: one column, a label and its bar on rows of their own.
constexpr float kLeft = 10.0f, kTop = 10.0f, kRow = 25.0f;
constexpr float kLabelWidth = 600.0f, kBarWidth = 200.0f, kBarHeight = 20.0f;
}  // namespace

void FrameCount::on_create() { mirrorReflection = world().find_component<MirrorReflection>(); }

void FrameCount::on_start() {
  // Takes over the light's own colour before the first update writes lightColor back; otherwise
  // the light would turn white.
  if (engine::Light* light = directLight.get()) lightColor = light->color;
  style_.font_size = kFontSize;
  style_.text_color = engine::Color::white();
  start_routine(count_frames());
}

engine::Routine FrameCount::count_frames() {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(intevalTime > 0.0f)) {
    // A rate over no time has no value; the panel shows its last reading instead.
    world().log().warning("FrameCount on '" + game_object().name() + "': intevalTime must be above 0", log_context());
    co_return;
  }
  for (;;) {
    const std::uint64_t from = world().time().frame();
    co_await engine::wait_real(static_cast<double>(intevalTime));
    // Divides by the requested interval, not the time measured: 30 frames over 0.5 s read as 60.
    // The value holds until the next interval ends.
    frameCount = static_cast<float>(world().time().frame() - from) / intevalTime;
  }
}

void FrameCount::on_update() {
  if (engine::Light* light = directLight.get()) light->color = lightColor;
  if (oceanMat) {
    oceanMat->set_float("_ReflectionIntensity", reflectionIntensity);
    oceanMat->set_float("_ShoreLineIntensity", shoreLineIntensity);
  }
  draw();
}

void FrameCount::draw() {
  engine::Overlay& overlay = engine::Overlay::of(world());
  // Both helpers share this cursor and move it down one row per call, so call order is screen
  // order: rows start at 10, 35, 60 and so on.
  float y = kTop;
  const auto label = [&](std::string text, engine::OverlayStyle style = {}) {
    overlay.label({kLeft, y, kLabelWidth, kRow}, std::move(text), style);
    y += kRow;
  };
  // Returns the value after user input; the caller must store it or the bar would spring back.
  const auto bar = [&](float value, float thumb, float low, float high) {
    const float v = overlay.horizontal_scrollbar({kLeft, y, kBarWidth, kBarHeight}, value, thumb, low, high);
    y += kRow;
    return v;
  };

  label("frame:" + engine::text::of(frameCount), style_);
  label("press w,s,a,d to move.");
  label("press UpArrow,LeftArrow,RightArrow,DownArrow to rotate.");
  label("light red");
  lightColor.r = bar(lightColor.r, 0.1f, 0.0f, 1.0f);
  label("light green");
  lightColor.g = bar(lightColor.g, 0.1f, 0.0f, 1.0f);
  label("light blue");
  lightColor.b = bar(lightColor.b, 0.1f, 0.0f, 1.0f);
  label("Shore line intensity:");
  shoreLineIntensity = bar(shoreLineIntensity, 0.2f, 0.0f, 5.0f);
  label("alpha:");
  alpha = bar(alpha, 0.1f, 0.0f, 1.0f);

  MirrorReflection* mirror = mirrorReflection.get();
  // With no mirror the switch starts as off every frame, because there is nowhere to keep its
  // state.
  bool reflection_on = mirror ? mirror->enableMirrorReflection : false;
  reflection_on = overlay.toggle({kLeft, y, kLabelWidth, kRow}, reflection_on, "Mirror reflection");
  y += kRow;
  if (mirror) mirror->enableMirrorReflection = reflection_on;
  // Hiding this bar keeps the stored intensity, which the update still sends to the material.
  if (reflection_on) {
    label("Reflection intensity:");
    reflectionIntensity = bar(reflectionIntensity, 0.1f, 0.0f, 1.0f);
  }
  if (mirror) mirror->alpha = alpha;
}

}  // namespace game
