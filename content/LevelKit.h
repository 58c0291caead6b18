#pragma once
// The pieces the gameplay scene's levels are built from: painted primitives with their
// colliders, the vehicles a player recognises (each a body with its package's controller and a
// look made of primitives), and the level components a level file may name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {
class World;
}

namespace content::kit {

// The colour of a material name ("grass", "asphalt", "concrete", "water", "wood", "building",
// "ramp", "marker", "ring", "coin", "red", "blue", ...); false for a name it does not know.
bool material_color(std::string_view material, engine::Color& out);

// Shapes a level object may take: "box", "wedge", "cylinder", "sphere", "ground", "water",
// "spot" (a flat marker), "ring" (an upright hoop), "coin". Empty: an empty object.
bool is_shape(std::string_view shape);
// Gives `o` the look of `shape` sized `size` in `color`, and a solid collider of that size when
// `solid` (ground and water are planes; spots, rings and coins never are solid).
void shape(engine::World& w, engine::GameObject& o, std::string_view shape, const engine::Vector3& size,
           engine::Color color, bool solid);

// Vehicles: "car", "truck", "atv", "bike", "robot", "plane", "forklift". Each is tagged
// "Player", carries its physics body and its package's controller, and a look under a child
// "Model" whose wheels the vehicle's wheels turn and steer.
bool is_vehicle(std::string_view kind);
void vehicle(engine::World& w, engine::GameObject& o, std::string_view kind, engine::Color paint);

// The standing figure of a person: the on-foot player of shoot mode or an enemy.
void person(engine::World& w, engine::GameObject& o, engine::Color clothes);

// A level component a level file may name, by the name its class registered.
using ComponentAdder = std::function<engine::Component&(engine::GameObject&)>;
const ComponentAdder* component(std::string_view registered_name);
// Every name component() knows, in order.
std::vector<std::string> component_names();

}  // namespace content::kit
