// Wheel sets on Bullet's raycast vehicle.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

using namespace bullet;

namespace {

// A wheel's ray meets the nearest solid that is not part of its own vehicle, on a layer the
// vehicle's layer touches; triggers let it through.
class WheelRaycaster : public btVehicleRaycaster {
 public:
  WheelRaycaster(const Physics::Impl& impl, WheelRec& rec, const BodyRec& body) : impl_(impl), rec_(rec), body_(body) {}

  // Bullet calls this once per wheel, in wheel order, from updateVehicle. The wheel info it keeps
  // does not say which object was struck, so the object and its child index are also appended to
  // the record, where read_wheels finds them by wheel index.
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    Closest ray(impl_, body_.slot, body_.object->layer(), from, to);
    impl_.dynamics.rayTest(from, to, ray);
    // A miss is stored too, as null with child -1; skipping it would shift the entries of the
    // wheels after it.
    rec_.ground.push_back(ray.hasHit() ? ray.m_collisionObject : nullptr);
    rec_.ground_child.push_back(ray.child);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }

 private:
  struct Closest : btCollisionWorld::ClosestRayResultCallback {
    Closest(const Physics::Impl& i, std::uint32_t b, int l, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), impl(i), body(b), layer(l) {}
    // Filters before the shape is tested. A body's proxy can stand for colliders on different
    // layers, so only the vehicle's own body is refused here, and addSingleResult checks the layer
    // of the part struck.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const Entity* e = entity_of(proxy);
      if (!e) return false;
      if (e->kind == Entity::Kind::Body) return e->slot != body;
      const auto& c = static_cast<const ColliderRec&>(*e);
      return !c.trigger && c.body != body && impl.layers_collide(layer, c.layer);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normal_in_world) override {
      const Entity* e = entity_of(hit.m_collisionObject);
      // For a compound shape Bullet passes the child's index in m_triangleIndex; without shape
      // info the part is -1.
      const int part = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
      if (e && e->kind == Entity::Kind::Body) {
        const ColliderRec* c = impl.collider_at(*e, part);
        // Returning the old fraction leaves the ray as long as it was. With the closest hit at
        // 0.8, a refused part at 0.3 returns 0.8, so ground at 0.5 behind it can still be found.
        if (!c || !impl.layers_collide(layer, c->layer)) return m_closestHitFraction;
      }
      const btScalar fraction = ClosestRayResultCallback::addSingleResult(hit, normal_in_world);
      child = part;
      return fraction;
    }
    const Physics::Impl& impl;
    std::uint32_t body;
    int layer;
    int child = -1;
  };

  const Physics::Impl& impl_;
  WheelRec& rec_;
  const BodyRec& body_;
};

// Returns the first problem found, or null when the whole list can be used; one bad wheel rejects
// the list.
const char* settings_problem(const std::vector<WheelSettings>& wheels) {
  for (const WheelSettings& w : wheels) {
    if (!finite(w.position)) return "non-finite wheel position";
    for (float v : {w.radius, w.suspension_rest, w.suspension_travel, w.stiffness, w.compression_damping,
                    w.relaxation_damping, w.max_suspension_force, w.friction_slip, w.roll_influence})
      if (!finite(v)) return "non-finite wheel setting";
    // Bullet divides by the radius to turn rolling distance into wheel rotation.
    if (!(w.radius > 0.0f)) return "a wheel radius that is not positive";
  }
  return nullptr;
}

}  // namespace

void Physics::Impl::drop_vehicle(WheelRec& w) {
  // The vehicle holds a plain pointer to the raycaster, so it goes first.
  w.vehicle.reset();
  w.raycaster.reset();
  w.built.clear();
  // The body may already be gone or be linked to another wheel set; the link is cleared only if it
  // still points here.
  if (BodyRec* b = bodies.at(w.body); b && b->wheels == w.slot) {
    b->wheels = kNone;
    if (b->body && b->in_world) set_activation(*b);
  }
  w.body = kNone;
}

// Brings the vehicle in line with the component, rebuilding it only when something it was built
// from has changed, then hands over the commands. Without a body it warns once, and again only
// after a body has been found and lost.
void Physics::Impl::sync_wheels(WheelRec& w) {
  WheelSet& ws = *w.wheels;
  const GameObject& o = ws.game_object();
  BodyRec* b = bodies.at(body_on(o));
  if (!b || !b->body) {
    if (w.vehicle) drop_vehicle(w);
    if (!w.warned_no_body) warn("WheelSet on '" + o.name() + "' has no Rigidbody on its object: its wheels do nothing");
    w.warned_no_body = true;
    return;
  }
  w.warned_no_body = false;

  // The centre of mass counts as a change because the wheel positions given to Bullet are measured
  // from it.
  if (b->slot != w.body || !(ws.wheels == w.built) || b->com != w.built_com || !w.vehicle) {
    if (const char* problem = settings_problem(ws.wheels)) {
      if (!(ws.wheels == w.built)) warn("WheelSet on '" + o.name() + "': " + problem + " dropped");
      if (!w.vehicle) return;
      // A running vehicle keeps its last accepted settings. Writing them back also means the next
      // call sees no difference in the list and does not warn again.
      ws.wheels = w.built;
    } else {
      // Must come before the assignments below, since drop_vehicle clears both the body link and
      // the built settings.
      if (w.vehicle) drop_vehicle(w);
      w.body = b->slot;
      w.built = ws.wheels;
      w.built_com = b->com;
      w.raycaster = std::make_unique<WheelRaycaster>(*this, w, *b);
      btRaycastVehicle::btVehicleTuning tuning;
      w.vehicle = std::make_unique<btRaycastVehicle>(tuning, &b->rb, w.raycaster.get());
      w.vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward, as the engine's objects
      for (const WheelSettings& s : ws.wheels) {
        // Bullet's body origin is the centre of mass: a wheel at height 0.3 with the centre at 0.5
        // is added at -0.2. The default tuning passed here is overwritten wheel by wheel below.
        btWheelInfo& info = w.vehicle->addWheel(to_bt(s.position - b->com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                s.suspension_rest, s.radius, tuning, false);
        info.m_suspensionStiffness = s.stiffness;
        info.m_wheelsDampingCompression = s.compression_damping;
        info.m_wheelsDampingRelaxation = s.relaxation_damping;
        // Bullet wants this one in centimetres, so 0.3 becomes 30.
        info.m_maxSuspensionTravelCm = s.suspension_travel * 100.0f;
        info.m_maxSuspensionForce = s.max_suspension_force;
        info.m_frictionSlip = s.friction_slip;
        info.m_rollInfluence = s.roll_influence;
      }
      // Puts each suspension at its rest length, so the wheels have sensible values before the
      // first ray is cast.
      w.vehicle->resetSuspension();
      b->wheels = w.slot;
      if (b->in_world) set_activation(*b);
      ws.states_.assign(ws.wheels.size(), WheelState{});
    }
  }

  const float dt = static_cast<float>(Time::kFixedStep);
  // By now the list matches the built vehicle, so each index below is a valid wheel. Added wheels
  // start with a default command.
  ws.commands_.resize(ws.wheels.size());
  for (std::size_t i = 0; i < ws.commands_.size(); ++i) {
    WheelSet::Command& c = ws.commands_[i];
    if (!finite(c.drive) || !finite(c.brake) || !finite(c.steer)) {
      warn("WheelSet on '" + o.name() + "': a wheel command that is not a finite number dropped");
      // One bad value clears drive, brake and steer together, for this wheel only.
      c = {};
    }
    const int wheel = static_cast<int>(i);
    w.vehicle->applyEngineForce(c.drive, wheel);
    // Bullet's brake is the largest impulse a step may use to stop the wheel rolling.
    w.vehicle->setBrake(std::abs(c.brake) * dt, wheel);
    w.vehicle->setSteeringValue(c.steer * kDeg2Rad, wheel);
  }
}

// The wheels push as the step begins, so that what they do is part of the step's velocities
// (Bullet's own place for them, after the bodies have moved, would leave a standing car
// reading the speed its springs gave it for the next step).
void Physics::Impl::run_wheels(float dt) {
  wheel_sets.for_each([this, dt](WheelRec& w) {
    if (!w.wheels || !w.vehicle) return;
    const BodyRec* b = bodies.at(w.body);
    // A kinematic body takes no impulse, so its wheels only feel for the ground.
    if (!b || !b->body || !b->in_world) return;
    ensure_fresh_aabbs();  // the rays look for the ground where things are now
    // castRay appends, so both lists must start empty for entry i to belong to wheel i.
    w.ground.clear();
    w.ground_child.clear();
    w.vehicle->updateVehicle(dt);
  });
}

// Copies the wheel results out for game code. The body link is set and cleared together with the
// vehicle, so finding the body also means there is a vehicle to read. While the body is out of the
// world the old states stay.
void Physics::Impl::read_wheels(WheelRec& w) {
  WheelSet& ws = *w.wheels;
  const BodyRec* b = bodies.at(w.body);
  if (!b || !b->in_world) return;
  ws.states_.resize(static_cast<std::size_t>(w.vehicle->getNumWheels()));
  for (int i = 0; i < w.vehicle->getNumWheels(); ++i) {
    const btWheelInfo& info = w.vehicle->getWheelInfo(i);
    WheelState& s = ws.states_[static_cast<std::size_t>(i)];
    s.grounded = info.m_raycastInfo.m_isInContact;
    s.contact_point = from_bt(info.m_raycastInfo.m_contactPointWS);
    s.contact_normal = from_bt(info.m_raycastInfo.m_contactNormalWS);
    s.suspension_length = info.m_raycastInfo.m_suspensionLength;
    s.rotation = info.m_rotation;
    // Bullet's figure is 1 while the tyre holds and drops below 1 as it slides.
    s.grip = info.m_skidInfo;
    s.ground = nullptr;
    const auto k = static_cast<std::size_t>(i);
    // The lists can be shorter than the wheel count if no rays have been cast yet. The stored
    // child index picks the collider out of a body that carries several.
    if (s.grounded && k < w.ground.size())
      if (const Entity* e = entity_of(w.ground[k]))
        if (const ColliderRec* c = collider_at(*e, w.ground_child[k])) s.ground = c->collider;
  }
}

}  // namespace engine
