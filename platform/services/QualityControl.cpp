/*
 * Records the two static calls, create and start, on the one instance that of() gives for a world.
 * Both fail while class_present is off, and start succeeds only after a successful create.
 */
#include "platform/services/QualityControl.h"

#include "engine/core/World.h"
#include "platform/services/Journal.h"

namespace platform {

namespace {
constexpr const char* kService = "native";
}

QualityControl::QualityControl(engine::World& world) : journal_(Journal::of(world)) {}

QualityControl& QualityControl::of(engine::World& world) { return world.extension<QualityControl>(); }

bool QualityControl::create(engine::World& world) {
  QualityControl& qc = of(world);
  // Counted before the presence check, so failed calls show in create_calls too; start counts the
  // same way.
  ++qc.create_calls_;
  if (!qc.class_present) {
    qc.journal_.record(kService, "class_not_found", {{"class", "QualityControl"}, {"method", "create"}});
    return false;
  }
  qc.created_ = true;
  qc.journal_.record(kService, "call_static", {{"class", "QualityControl"}, {"method", "create"}});
  return true;
}

bool QualityControl::start(engine::World& world) {
  QualityControl& qc = of(world);
  ++qc.start_calls_;
  if (!qc.class_present) {
    qc.journal_.record(kService, "class_not_found", {{"class", "QualityControl"}, {"method", "start"}});
    return false;
  }
  qc.journal_.record(kService, "call_static",
                     {{"class", "QualityControl"}, {"method", "start"}, {"created", qc.created_ ? "true" : "false"}});
  // An early start returns false and leaves started_ alone, but its journal entry carries
  // created=false.
  if (qc.created_) qc.started_ = true;
  return qc.created_;
}

}  // namespace platform
