// The gameplay controller's panels and cameras: the vehicle panels, the steering schemes, the
// camera button, the forklift toggle and the aeroplane's count-down, camera and boost.
#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "frontend/SoundManager_Script.h"
#include "gameplay/GameplayTimes.h"
#include "gameplay/Gameplay_Script_Handler.h"
#include "platform/vehicles/CarTouchPanel.h"

namespace game {

namespace {

// The fourth child of the aeroplane panel is the scroll bar a health tutorial sets.
constexpr std::size_t kPlaneScrollBarChild = 3;
constexpr float kPlaneScrollBarStart = 0.6f;

// A kinematic body is not moved by forces or gravity, so the plane hangs still until this clears
// the flag. An empty reference is ignored.
void release(const engine::Ref<engine::Rigidbody>& body) {
  if (engine::Rigidbody* b = body.get()) b->is_kinematic = false;
}

}  // namespace

// ---- Panels and cameras --------------------------------------------------------------------------

void Gameplay_Script_Handler::CarControlsActive() { set_shown(carControls, true); }
void Gameplay_Script_Handler::CarControlsDeActive() { set_shown(carControls, false); }
void Gameplay_Script_Handler::BikeControlsActive() { set_shown(bikeControls, true); }
void Gameplay_Script_Handler::BikeControlsDeActive() { set_shown(bikeControls, false); }
void Gameplay_Script_Handler::RobotControlsActive() { set_shown(robotControls, true); }
void Gameplay_Script_Handler::RobotControlsDeActive() { set_shown(robotControls, false); }

// The panel waits for the end of the aeroplane count-down, however early it is asked for.
void Gameplay_Script_Handler::PlaneControlsActive() { Activating_Controls(); }
void Gameplay_Script_Handler::Activating_Controls() { start_routine(activating_controls()); }

engine::Routine Gameplay_Script_Handler::activating_controls() {
  // counting() sets isPlane at the end of its wait. A request made during the count-down is
  // therefore held here, and the panel appears once the flag is true.
  co_await engine::until([this] { return isPlane; });
  set_shown(planeControls, true);
}

void Gameplay_Script_Handler::PlaneControlsDeActive() { set_shown(planeControls, false); }

// Covers car, motorbike and robot only; the plane's panel needs its own call, as
// level_complete_sequence() makes with PlaneControlsDeActive(). Callers that must restore a camera
// have to note which one is shown before calling, since all three are hidden here.
void Gameplay_Script_Handler::DisableCamerasAndControls() {
  set_shown(RCamera, false);
  CarControlsDeActive();
  set_shown(bikeCamera, false);
  BikeControlsDeActive();
  set_shown(robotCamera, false);
  RobotControlsDeActive();
}

void Gameplay_Script_Handler::GroundMapActive() {
  set_shown(groundMap, true);
  set_shown(planeMap, false);
}

void Gameplay_Script_Handler::PlanMapActive() {
  set_shown(groundMap, false);
  set_shown(planeMap, true);
}

// ---- Car panel -----------------------------------------------------------------------------------

namespace {

// The scheme a button selects and the button shown afterwards, which selects the next one.
void select_scheme(const Gameplay_Script_Handler& c, platform::SteeringScheme scheme, const ObjectRef& next) {
  with_sound_manager([](SoundManager_Script& s) { s.buttonClickSound(); });
  if (engine::GameObject* canvas = c.CarCanvas.get()) {
    if (auto* panel = canvas->get<platform::CarTouchPanel>())
      panel->set_steering_scheme(scheme);
    else
      c.world().log().warning("Gameplay_Script_Handler: CarCanvas has no touch panel", c.log_context());
  }
  // The comparison is by address, so next must be one of these three members of c and not a copy
  // of the reference; a copy would match none and hide all three buttons.
  for (const ObjectRef* button : {&c.steeringButton, &c.arrowButton, &c.tiltButton})
    set_shown(*button, button == &next);
}

}  // namespace

// The three operations form a ring through the button each leaves visible: the wheel scheme shows
// arrowButton, arrows show tiltButton, and tilt shows steeringButton, which selects the wheel
// again.
void Gameplay_Script_Handler::SteeringControlsActive() {
  select_scheme(*this, platform::SteeringScheme::SteeringWheel, arrowButton);
}
void Gameplay_Script_Handler::ArrowsControlsActive() {
  select_scheme(*this, platform::SteeringScheme::ArrowButtons, tiltButton);
}
void Gameplay_Script_Handler::TiltControlsActive() {
  select_scheme(*this, platform::SteeringScheme::Tilt, steeringButton);
}

void Gameplay_Script_Handler::ChangeCameraButton() {
  click();
  engine::GameObject* canvas = CarCanvas.get();
  auto* panel = canvas ? canvas->get<platform::CarTouchPanel>() : nullptr;
  if (panel)
    panel->change_camera();
  else
    world().log().warning("Gameplay_Script_Handler: no car touch panel to change the camera", log_context());
}

void Gameplay_Script_Handler::ForkLifterControlsToggle() {
  click();
  const engine::Toggle* toggle = ForklifterActiveButton.get();
  // A missing toggle counts as off, so the car panel is shown and the lift panel hidden; the two
  // panels get opposite states here.
  const bool lifting = toggle && toggle->is_on();
  set_shown(forkLifterControls, lifting);
  set_shown(carControls, !lifting);
}

// ---- Aeroplane -----------------------------------------------------------------------------------

void Gameplay_Script_Handler::PlanecountDownText() { start_routine(counting()); }

engine::Routine Gameplay_Script_Handler::counting() {
  // The panel's first child is the start button in the fixture's scene. Hiding it before the wait
  // keeps it from starting a second count-down while this one runs.
  if (const engine::GameObject* panel = countDown.get())
    if (engine::GameObject* start = panel->child(0)) start->set_active(false);
  with_sound_manager([](SoundManager_Script& s) { s.CountDownEffect(); });
  set_shown(countDownText, true);
  co_await engine::wait_game(times::kPlaneCountDownSeconds);
  // Setting the flag lets a waiting activating_controls() show the panel, and release() hands the
  // plane to physics at the same point, so control and motion begin together.
  isPlane = true;
  release(plane);
  set_shown(countDownText, false);
  set_shown(countDown, false);
  set_shown(planeHealthButton, true);
  world().after_real(times::kPlaneHealthButtonSeconds, [this] { set_shown(planeHealthButton, false); }, this);
}

void Gameplay_Script_Handler::PlaneHealthTutorial() {
  click();
  release(plane);
  set_shown(planeHealthsheet, false);
  set_shown(planeHealthButton, false);
  const engine::GameObject* panel = planeControls.get();
  const engine::GameObject* bar_object = panel ? panel->child(kPlaneScrollBarChild) : nullptr;
  if (engine::Slider* bar = bar_object ? bar_object->get<engine::Slider>() : nullptr)
    bar->set_value(kPlaneScrollBarStart);
  else
    world().log().warning("Gameplay_Script_Handler: planeControls has no scroll bar", log_context());
}

void Gameplay_Script_Handler::PlaneCamSwitch() {
  click();
  platform::AeroplaneFollowCamera* camera = planecam.get();
  if (!camera) {
    world().log().warning("Gameplay_Script_Handler: planecam is not set", log_context());
    return;
  }
  const engine::Toggle* toggle = planeCamButton.get();
  camera->set_cockpit_view(toggle && toggle->is_on());
}

void Gameplay_Script_Handler::PlaneBoostButton() {
  // The button is not pressable while the gauge refills.
  if (boost_refilling_) return;
  click();
  engine::GameObject* button = boostButton.get();
  engine::GameObject* gauge = button ? button->child(0) : nullptr;
  // Checked before anything changes: without a gauge boost_refill() would stop at its first step
  // and leave the button not interactable.
  if (!gauge || !gauge->get<engine::Image>()) {
    world().log().warning("Gameplay_Script_Handler: boostButton has no gauge", log_context());
    return;
  }
  gauge->set_active(true);
  gauge->get<engine::Image>()->set_fill_amount(0.0f);
  set_shown(boostImage, true);
  set_shown(planeBoost, true);
  // The boost effects end on their own timer, apart from the refill that unlocks the button.
  world().after_game(
      times::kBoostSeconds,
      [this] {
        set_shown(boostImage, false);
        set_shown(planeBoost, false);
      },
      this);
  // interactable stops presses on the button itself; boost_refilling_ also stops calls that reach
  // this method another way, and works when the object has no Button.
  if (auto* b = button->get<engine::Button>()) b->interactable = false;
  boost_refilling_ = true;
  start_routine(boost_refill());
}

engine::Routine Gameplay_Script_Handler::boost_refill() {
  for (;;) {
    co_await engine::wait_game(times::kBoostRefillStepSeconds);
    // The objects are fetched again after each wait because they may have been destroyed in the
    // meantime. A missing gauge ends the loop, and the flag is still cleared below.
    engine::GameObject* button = boostButton.get();
    engine::GameObject* gauge = button ? button->child(0) : nullptr;
    engine::Image* fill = gauge ? gauge->get<engine::Image>() : nullptr;
    if (!fill) break;
    // Clamped so the last step lands exactly on 1: if a step were 0.1, a fill of 0.95 would become
    // 1.0 and not 1.05. The test below then lets the loop end.
    fill->set_fill_amount(std::min(1.0f, fill->fill_amount() + times::kBoostRefillStep));
    if (fill->fill_amount() < 1.0f) continue;
    if (auto* b = button->get<engine::Button>()) b->interactable = true;
    gauge->set_active(false);
    break;
  }
  boost_refilling_ = false;
}

}  // namespace game
