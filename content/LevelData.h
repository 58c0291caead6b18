#pragma once
// Level data: the readable files that lay out the gameplay scene's levels, one per mode,
// registered as named text resources ("Levels_Level", "Levels_Stunt", ...). A file reads as
//
//   { "mode": "level",
//     "levels": [ { "number": 4,
//                   "controller": { "objectiveText": "Park the car" },
//                   "objects": [ { "name": "spawnPos", "at": [0, 1.2, 0] },
//                                { "name": "VehicleNo[0]", "vehicle": "car", "at": [0, 1.2, 0] },
//                                { "name": "No_of_Parkings[0]", "shape": "spot", "at": [0, 0, 60],
//                                  "trigger": [4, 3, 6],
//                                  "components": { "VehicleParking_Handler": { "isFinal": true } } } ],
//                   "routes": [ { "goal": "No_of_Parkings[0]", "points": [[0, 0, 10], [0, 0, 60]] } ] } ] }
//
// Objects are made in order, each under the level or under an earlier object named by
// "parent"; an object with "at_each" (a list of points) is made once at each point, in order,
// as if written out once for each with that "at". Field values are written through the
// registry by their registered names, exactly as the session runner's `set` writes them; a
// value "@name" (or each " | "-joined part of a list) names an object of the same level. The
// controller's object fields are filled from the objects named after them ("spawnPos"; entry i
// of a list field F from "F[i]").
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "gameplay/PlayedMode.h"

namespace content {

// One component of an object and its fields, as texts in the registry's text form.
struct ComponentSpec {
  std::string type;
  std::vector<std::pair<std::string, std::string>> fields;
};

struct ObjectSpec {
  std::string name;
  std::string parent;    // an earlier object of the level; empty: the level itself
  std::string shape;     // a kit shape, or empty
  std::string vehicle;   // a kit vehicle, or empty
  std::string special;   // "car_camera", "rig_camera", "on_foot", "enemy", "button", "template", "traffic", "sun"
  std::string press;     // button: the level controller's operation it runs
  engine::Vector3 at{0.0f};
  engine::Vector3 rot{0.0f};
  engine::Vector3 size{1.0f};
  std::string material;  // a kit material; empty: the shape's own
  std::string tag;
  bool active = true;
  bool solid = true;
  std::optional<engine::Vector3> trigger;  // a trigger box of this size on the object
  std::optional<engine::Vector3> box;      // a solid box collider of this size
  bool collider_enabled = true;            // the box or trigger collider starts enabled
  std::vector<engine::Vector3> path;  // traffic: the waypoints it drives round, at `speed`
  float speed = 8.0f;
  std::vector<ComponentSpec> components;
};

// A route the player's vehicle can follow with its own controls to a goal trigger: waypoints
// on the ground, or a flight path (heights matter) for an aeroplane.
struct RouteSpec {
  std::string goal;  // the goal object's name in its level
  bool flight = false;
  bool hazard = false;  // it leads into a hazard that fails the level, not to a goal
  std::vector<engine::Vector3> points;
};

struct LevelSpec {
  int number = 0;
  std::string entry;  // "levels[3]", for error lines
  std::vector<std::pair<std::string, std::string>> controller;
  std::vector<ObjectSpec> objects;
  std::vector<RouteSpec> routes;
};

struct LevelFile {
  std::string name;  // the resource name
  game::PlayedMode mode = game::PlayedMode::Level;
  std::vector<LevelSpec> levels;  // the levels that read cleanly, in file order
  std::vector<std::string> errors;  // one line per refused level or for the whole file
  // The file as a whole was refused (not a JSON object, no known mode, no list of levels): it
  // builds nothing and stands for no mode.
  bool refused = false;
};

// Reads a level file. A level missing a required object of its mode, naming an unknown
// component, shape, vehicle or parent, or a route to an object it lacks, is refused with an
// error naming the file and the entry; the others are kept.
LevelFile read_level_file(std::string_view name, std::string_view text);

// The objects every level of `mode` must have.
std::vector<std::string> required_objects(game::PlayedMode mode, int number);

// The level files of the gameplay scene, one per mode, by resource name.
inline constexpr const char* kLevelFiles[] = {"Levels_Level",  "Levels_Transformation", "Levels_Free",
                                              "Levels_Stunt",  "Levels_Challenge",      "Levels_Shoot"};

}  // namespace content
