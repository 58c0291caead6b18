#include "content/LevelData.h"

#include <nlohmann/json.hpp>

#include <set>

#include "content/LevelKit.h"
#include "engine/text/ExactText.h"

namespace content {

namespace {

using nlohmann::json;
using game::PlayedMode;

struct ModeName {
  const char* name;
  PlayedMode mode;
};
constexpr ModeName kModes[] = {{"level", PlayedMode::Level},         {"transformation", PlayedMode::Transformation},
                               {"free", PlayedMode::Free},           {"stunt", PlayedMode::Stunt},
                               {"challenge", PlayedMode::Challenge}, {"shoot", PlayedMode::Shoot}};

// A refusal of one entry; thrown only inside this file and caught per level.
struct Refusal {
  std::string why;
};

[[noreturn]] void refuse(std::string why) { throw Refusal{std::move(why)}; }

std::string text_of(const json& v, const std::string& where) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return engine::text::of(v.get<bool>());
  if (v.is_number_integer()) return engine::text::of(v.get<int>());
  if (v.is_number()) return engine::text::of(v.get<float>());
  if (v.is_array()) {
    std::string out;
    for (const json& x : v) {
      if (!x.is_number()) refuse(where + " holds a list that is not of numbers");
      if (!out.empty()) out += ' ';
      out += engine::text::of(x.get<float>());
    }
    return out;
  }
  refuse(where + " is neither a text, a number, a flag nor a list of numbers");
}

engine::Vector3 vec3(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 3) refuse(where + " is not three numbers");
  engine::Vector3 out;
  for (int i = 0; i < 3; ++i) {
    if (!v[static_cast<std::size_t>(i)].is_number()) refuse(where + " is not three numbers");
    out[i] = v[static_cast<std::size_t>(i)].get<float>();
  }
  return out;
}

std::string str(const json& o, const char* key, const std::string& where) {
  const auto it = o.find(key);
  if (it == o.end()) return {};
  if (!it->is_string()) refuse(where + " '" + key + "' is not a text");
  return it->get<std::string>();
}

ObjectSpec read_object(const json& o, const std::string& where, const std::set<std::string>& earlier) {
  if (!o.is_object()) refuse(where + " is not an object");
  ObjectSpec s;
  s.name = str(o, "name", where);
  if (s.name.empty()) refuse(where + " has no name");
  const std::string here = "object '" + s.name + "'";
  s.parent = str(o, "parent", here);
  if (!s.parent.empty() && !earlier.count(s.parent)) refuse(here + " names a parent '" + s.parent + "' not made before it");
  s.shape = str(o, "shape", here);
  if (!s.shape.empty() && !kit::is_shape(s.shape)) refuse(here + " has an unknown shape '" + s.shape + "'");
  s.vehicle = str(o, "vehicle", here);
  if (!s.vehicle.empty() && !kit::is_vehicle(s.vehicle)) refuse(here + " has an unknown vehicle '" + s.vehicle + "'");
  s.special = str(o, "special", here);
  if (!s.special.empty() && s.special != "car_camera" && s.special != "rig_camera" && s.special != "on_foot" &&
      s.special != "enemy" && s.special != "button" && s.special != "template" && s.special != "traffic" && s.special != "sun")
    refuse(here + " has an unknown kind '" + s.special + "'");
  s.press = str(o, "press", here);
  s.material = str(o, "material", here);
  engine::Color unused;
  if (!s.material.empty() && !kit::material_color(s.material, unused))
    refuse(here + " has an unknown material '" + s.material + "'");
  s.tag = str(o, "tag", here);
  if (auto it = o.find("at"); it != o.end()) s.at = vec3(*it, here + " 'at'");
  if (auto it = o.find("rot"); it != o.end()) s.rot = vec3(*it, here + " 'rot'");
  if (auto it = o.find("size"); it != o.end()) s.size = vec3(*it, here + " 'size'");
  if (auto it = o.find("trigger"); it != o.end()) s.trigger = vec3(*it, here + " 'trigger'");
  if (auto it = o.find("path"); it != o.end()) {
    if (!it->is_array()) refuse(here + " 'path' is not a list of points");
    for (const json& p : *it) s.path.push_back(vec3(p, here + " 'path'"));
  }
  if (auto it = o.find("speed"); it != o.end() && it->is_number()) s.speed = it->get<float>();
  if (auto it = o.find("box"); it != o.end()) s.box = vec3(*it, here + " 'box'");
  if (auto it = o.find("collider_enabled"); it != o.end()) s.collider_enabled = it->is_boolean() && it->get<bool>();
  if (auto it = o.find("active"); it != o.end()) s.active = it->is_boolean() && it->get<bool>();
  if (auto it = o.find("solid"); it != o.end()) s.solid = it->is_boolean() && it->get<bool>();
  if (auto it = o.find("components"); it != o.end()) {
    if (!it->is_object()) refuse(here + " 'components' is not an object");
    for (const auto& [type, fields] : it->items()) {
      if (!kit::component(type)) refuse(here + " names an unknown component '" + type + "'");
      ComponentSpec c{type, {}};
      if (!fields.is_object()) refuse(here + " component '" + type + "' is not an object of fields");
      for (const auto& [field, value] : fields.items())
        c.fields.emplace_back(field, text_of(value, here + " field '" + type + "." + field + "'"));
      s.components.push_back(std::move(c));
    }
  }
  return s;
}

LevelSpec read_level(const json& l, PlayedMode mode, const std::string& entry) {
  if (!l.is_object()) refuse("it is not an object");
  LevelSpec s;
  s.entry = entry;
  const auto n = l.find("number");
  if (n == l.end() || !n->is_number_integer()) refuse("it has no level number");
  s.number = n->get<int>();
  if (auto it = l.find("controller"); it != l.end()) {
    if (!it->is_object()) refuse("'controller' is not an object");
    for (const auto& [field, value] : it->items()) s.controller.emplace_back(field, text_of(value, "controller field '" + field + "'"));
  }
  std::set<std::string> names;
  if (auto it = l.find("objects"); it != l.end()) {
    if (!it->is_array()) refuse("'objects' is not a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
      s.objects.push_back(read_object((*it)[i], "objects[" + std::to_string(i) + "]", names));
      names.insert(s.objects.back().name);
    }
  }
  for (const std::string& required : required_objects(mode, s.number))
    if (!names.count(required)) refuse("it has no object '" + required + "'");
  if (auto it = l.find("routes"); it != l.end()) {
    if (!it->is_array()) refuse("'routes' is not a list");
    for (const json& r : *it) {
      RouteSpec route;
      route.goal = str(r, "goal", "a route");
      if (!names.count(route.goal)) refuse("a route leads to '" + route.goal + "', which it has no object of");
      if (auto f = r.find("flight"); f != r.end()) route.flight = f->is_boolean() && f->get<bool>();
      if (auto h = r.find("hazard"); h != r.end()) route.hazard = h->is_boolean() && h->get<bool>();
      const auto p = r.find("points");
      if (p == r.end() || !p->is_array() || p->empty()) refuse("the route to '" + route.goal + "' has no points");
      for (const json& point : *p) route.points.push_back(vec3(point, "a point of the route to '" + route.goal + "'"));
      s.routes.push_back(std::move(route));
    }
  }
  return s;
}

}  // namespace

std::vector<std::string> required_objects(PlayedMode mode, int number) {
  switch (mode) {
    case PlayedMode::Level:
      // Every seventh level is flown: a landing spot instead of parking spots.
      if (number > 0 && (number - 1) % 7 == 6) return {"spawnPos", "VehicleNo[0]"};
      return {"spawnPos", "VehicleNo[0]", "No_of_Parkings[0]"};
    case PlayedMode::Transformation:
      return {"spawnPos", "VehicleNo[0]", "No_of_Parkings[0]"};
    case PlayedMode::Free:
      return {"spawnPos", "VehicleNo[0]", "CoinPrefab", "RingPrefab", "CoinPos[0]", "RingPos[0]"};
    case PlayedMode::Stunt:
    case PlayedMode::Challenge:
      return {"spawnPos", "VehicleNo[0]", "carCam"};
    case PlayedMode::Shoot:
      return {"spawnPos", "VehicleNo[0]", "MeetingPoint", "fps", "fpsPlayerGO", "gangsters", "fireButton"};
  }
  return {};
}

LevelFile read_level_file(std::string_view name, std::string_view text) {
  LevelFile file;
  file.name = std::string(name);
  const std::string prefix = "content: level file '" + file.name + "'";
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    file.errors.push_back(prefix + " is not a JSON object");
    return file;
  }
  // value() would throw on a "mode" that is not a text; such a mode is unknown like any other.
  const auto mode_entry = doc.find("mode");
  const std::string mode = mode_entry != doc.end() && mode_entry->is_string() ? mode_entry->get<std::string>() : "";
  bool known = false;
  for (const ModeName& m : kModes)
    if (mode == m.name) {
      file.mode = m.mode;
      known = true;
    }
  if (!known) {
    file.errors.push_back(prefix + " names an unknown mode '" + mode + "'");
    return file;
  }
  const auto levels = doc.find("levels");
  if (levels == doc.end() || !levels->is_array()) {
    file.errors.push_back(prefix + " has no list 'levels'");
    return file;
  }
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const std::string entry = "levels[" + std::to_string(i) + "]";
    try {
      file.levels.push_back(read_level((*levels)[i], file.mode, entry));
    } catch (const Refusal& r) {
      std::string number;
      if ((*levels)[i].is_object() && (*levels)[i].contains("number")) number = " (number " + (*levels)[i]["number"].dump() + ")";
      file.errors.push_back(prefix + " entry '" + entry + "'" + number + " is left out: " + r.why);
    }
  }
  return file;
}

}  // namespace content
