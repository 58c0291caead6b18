#pragma once
// The models the garage, the gun screen and the showroom put on show, built from primitives:
// painted boxes, cylinders and spheres as children of the object that carries the turntable.
#include <string_view>

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace content::models {

// A vehicle of `kind` ("car", "sports" (a low car), "truck", "atv", "motorbike"; anything else is
// drawn as a car)
// facing +z, wheels on the ground at y 0, about 4.5 units long.
void vehicle(engine::World& w, engine::GameObject& model, std::string_view kind, engine::Color paint);
// A gun of `kind` ("pistol", "smg", "shotgun", "rifle"; anything else a pistol), barrel along +x,
// centred on the object, about 3 units long at the most.
void gun(engine::World& w, engine::GameObject& model, std::string_view kind);
// A round stand, its top at y 0.
void stand(engine::World& w, engine::GameObject& parent, float radius, engine::Color color);
// A lamp that lights what the screen shows (a directional light, on while its screen is).
void light(engine::World& w, engine::GameObject& parent, float pitch, float yaw, float intensity);
// A few streets of box buildings around the origin, left of x = -6 and behind z = 40.
void city(engine::World& w, engine::GameObject& parent);
// A range of mountains far behind the row of cars.
void mountains(engine::World& w, engine::GameObject& parent);
// A flat ground square of `size` units at y 0.
void ground(engine::World& w, engine::GameObject& parent, float size, engine::Color color);

}  // namespace content::models
