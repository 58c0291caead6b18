#include "engine/physics/Physics.h"

namespace engine {

// Placeholder until the contact step is written: nothing moves, nothing touches.
struct Physics::Impl {};
Physics::Physics(World& world) : world_(world), impl_(new Impl) {}
Physics::~Physics() { delete impl_; }
void Physics::step(double) {}
std::vector<Collider*> Physics::overlap_sphere(const Vector3&, float, std::uint32_t) const { return {}; }
void Physics::ignore_layer_collision(int, int, bool) {}
bool Physics::layers_collide(int, int) const { return true; }
void Physics::add(Collider&) {}
void Physics::remove(Collider&) {}
void Physics::add(Rigidbody&) {}
void Physics::remove(Rigidbody&) {}

}  // namespace engine
