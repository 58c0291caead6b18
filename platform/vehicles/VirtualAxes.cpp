/*
 * Keeps a short list of named values that input writes and vehicles read, found by a linear search
 * on the name. Reads and writes both go through find, which is how an unregistered name comes to
 * read 0 and refuse values. The standard axes are registered on construction and again on scene
 * loads, through a subscription the destructor ends.
 */
#include "platform/vehicles/VirtualAxes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace platform {

VirtualAxes::VirtualAxes(engine::World& world) : world_(world) {
  for (const char* n : kStandardAxes) register_axis(n);
  // The callback captures this, so the subscription must not outlive the object.
  scene_subscription_ = world_.scenes().on_loaded([this](const std::string&, int) {
    for (const char* n : kStandardAxes) register_axis(n);
  });
}

VirtualAxes::~VirtualAxes() { world_.scenes().off_loaded(scene_subscription_); }

VirtualAxes& VirtualAxes::of(engine::World& world) { return world.extension<VirtualAxes>(); }

// The pointer leads into axes_, so adding or removing an axis can invalidate it.
VirtualAxes::Axis* VirtualAxes::find(std::string_view name) {
  for (Axis& a : axes_)
    if (a.name == name) return &a;
  return nullptr;
}

const VirtualAxes::Axis* VirtualAxes::find(std::string_view name) const {
  for (const Axis& a : axes_)
    if (a.name == name) return &a;
  return nullptr;
}

void VirtualAxes::register_axis(std::string_view name) {
  // Refusing duplicates keeps names unique, so find may stop at the first match.
  if (name.empty() || find(name)) return;
  axes_.push_back({std::string(name), 0.0f});
}

bool VirtualAxes::unregister_axis(std::string_view name) {
  return std::erase_if(axes_, [&](const Axis& a) { return a.name == name; }) > 0;
}

bool VirtualAxes::is_registered(std::string_view name) const { return find(name) != nullptr; }

bool VirtualAxes::set_value(std::string_view name, float value) {
  Axis* a = find(name);
  if (!a) return false;
  // A broken feed (NaN, infinity) must not poison the vehicles that read the axis.
  a->value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  return true;
}

float VirtualAxes::value(std::string_view name) const {
  const Axis* a = find(name);
  return a ? a->value : 0.0f;
}

std::vector<std::string> VirtualAxes::names() const {
  std::vector<std::string> out;
  out.reserve(axes_.size());
  for (const Axis& a : axes_) out.push_back(a.name);
  return out;
}

}  // namespace platform
