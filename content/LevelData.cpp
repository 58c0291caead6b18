/*
 * Turns the JSON text of one level file into a LevelFile: its mode, the levels that pass their
 * checks and a line of text for each one left out. The parser sends events to a Reader, which
 * tracks its place in the document with a stack of frames and gathers raw values in pending
 * structures. An object is checked as soon as it closes, against the names of the objects before
 * it in its level. Levels wait until the whole text is parsed, because their checks need the mode,
 * which may stand after "levels" in the file. Only then is the LevelFile filled.
 */
#include "content/LevelData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

#include "content/LevelKit.h"
#include "engine/text/ExactText.h"

namespace content {

namespace {

using game::PlayedMode;
using nlohmann::json;

struct ModeName {
  const char* name;
  PlayedMode mode;
};
// Matched exactly, case included, by finish(), so "Level" would be refused where "level" is
// accepted.
constexpr ModeName kModes[] = {{"level", PlayedMode::Level},         {"transformation", PlayedMode::Transformation},
                               {"free", PlayedMode::Free},           {"stunt", PlayedMode::Stunt},
                               {"challenge", PlayedMode::Challenge}, {"shoot", PlayedMode::Shoot}};

// The file is read in one pass of parser events straight into the level structures: a document
// tree of the largest file cost more than everything read from it. What a tree made easy is
// kept: the last of two equal keys counts, an object's components and each one's fields are
// taken in the order of their names, and of the faults of one level the one reported is the
// first in the order the checks run (number, controller, objects, required objects, routes),
// wherever it stands in the text.

// One value that is not one of the structures the reader walks: a text, a number, a flag, a
// list of numbers, or something else (held only as what it is).
struct Leaf {
  // Numbers starts out as the kind of every list read as a leaf and falls to BadList at the first
  // entry that is not a number. Object marks a structure whose contents are skipped.
  enum Kind : std::uint8_t { Null, Bool, Int, Uint, Float, Text, Numbers, BadList, Object };
  Kind kind = Null;
  bool flag = false;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double f = 0.0;
  std::string text;
  std::vector<float> numbers;

  // Empty again, keeping what its text and list hold room for.
  void reset(Kind k) {
    // The number and flag members keep their old values here, so they may be read only when `kind`
    // says they were set.
    kind = k;
    text.clear();
    numbers.clear();
  }
  bool is_number() const { return kind == Int || kind == Uint || kind == Float; }
  float as_float() const {
    return kind == Int ? static_cast<float>(i) : kind == Uint ? static_cast<float>(u) : static_cast<float>(f);
  }
};

enum class TextFault : std::uint8_t { None, BadList, NotAValue };

// The registry's text form of a field value.
TextFault text_of(Leaf& v, std::string& out) {
  // A text is moved out, not copied, so a leaf can be turned into its text once. The caller stores
  // the returned fault with the field instead of reporting it at once, which lets the checks
  // choose the first fault in their own order.
  switch (v.kind) {
    case Leaf::Text: out = std::move(v.text); return TextFault::None;
    case Leaf::Bool: out = engine::text::of(v.flag); return TextFault::None;
    case Leaf::Int: out = engine::text::of(static_cast<int>(v.i)); return TextFault::None;
    case Leaf::Uint: out = engine::text::of(static_cast<int>(v.u)); return TextFault::None;
    case Leaf::Float: out = engine::text::of(static_cast<float>(v.f)); return TextFault::None;
    case Leaf::Numbers:
      // Entries are joined by single spaces, so a list of three numbers becomes one text with two
      // spaces in it. An empty list gives an empty text and is no fault.
      out.clear();
      for (const float x : v.numbers) {
        if (!out.empty()) out += ' ';
        out += engine::text::of(x);
      }
      return TextFault::None;
    case Leaf::BadList: return TextFault::BadList;
    case Leaf::Null:
    case Leaf::Object: return TextFault::NotAValue;
  }
  return TextFault::NotAValue;
}

// `where` names the field and comes first, so the result reads as one sentence. Meant for a real
// fault only: anything but BadList gets the second wording.
std::string fault_text(TextFault f, const std::string& where) {
  return where + (f == TextFault::BadList ? " holds a list that is not of numbers"
                                          : " is neither a text, a number, a flag nor a list of numbers");
}

bool vec3_of(const Leaf& v, engine::Vector3& out) {
  // Exactly three numbers are required: [1, 2] and [1, 2, 3, 4] both fail, and `out` is then left
  // as it was.
  if (v.kind != Leaf::Numbers || v.numbers.size() != 3) return false;
  out = {v.numbers[0], v.numbers[1], v.numbers[2]};
  return true;
}

// An entry of a list of points: kept while the list holds nothing else.
template <class State>
void point_of(const Leaf& v, State& state, State reading, State bad, std::vector<engine::Vector3>& points) {
  // The first bad entry moves `state` from `reading` to `bad` for good. For [[1,2,3], [4,5],
  // [7,8,9]] the first point is kept, the second sets `bad`, and the third is dropped because
  // `state` no longer equals `reading`. The checks then refuse the whole list by its state, so the
  // points left in it are not used.
  engine::Vector3 p;
  if (!vec3_of(v, p))
    state = bad;
  else if (state == reading)
    points.push_back(p);
}

// A scalar as the document tree holds it (a level's "number" is written back as it was).
json to_json(Leaf& v) {
  switch (v.kind) {
    case Leaf::Bool: return v.flag;
    case Leaf::Int: return v.i;
    case Leaf::Uint: return v.u;
    case Leaf::Float: return v.f;
    case Leaf::Text: return std::move(v.text);
    default: return nullptr;
  }
}

// A field as it was read, its fault kept beside it until by_name() has dropped the earlier ones of
// equal name. A faulty value that a later equal key replaces is therefore never reported.
struct RawField {
  std::string name;
  std::string text;
  TextFault fault = TextFault::None;
};

// The last of equal names, in the order of the names.
void by_name(std::vector<RawField>& fields) {
  // The sort must be stable: equal names stay in the order of the text, so the last of a run is
  // the last one written. Fields b, a=1, a=2 sort to a=1, a=2, b; the loop skips a=1, moves a=2 to
  // place 0 and b to place 1, and the resize cuts the list to two.
  std::stable_sort(fields.begin(), fields.end(), [](const RawField& a, const RawField& b) { return a.name < b.name; });
  std::size_t out = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i + 1 < fields.size() && fields[i + 1].name == fields[i].name) continue;
    // The test avoids moving a field onto itself, which could lose its strings.
    if (out != i) fields[out] = std::move(fields[i]);
    ++out;
  }
  fields.resize(out);
}

// Each key under "components" adds one of these, equal types included. check_object() picks the
// last of equal types, and their fields are not merged.
struct RawComponent {
  std::string type;
  bool is_object = true;
  std::vector<RawField> fields;
};

// The texts of an object, by the order its checks run.
enum TextKey : std::uint8_t { kName, kParent, kShape, kVehicle, kSpecial, kPress, kMaterial, kTag, kTextKeys };
// Indexed by TextKey, so the names must stand in the order of the enum, whose last entry is the
// count. A new key also needs a place under its first letter in Reader::object_key() and a check
// in check_object().
constexpr std::string_view kTextKeyNames[kTextKeys] = {"name",    "parent", "shape",    "vehicle",
                                                       "special", "press",  "material", "tag"};
enum VecKey : std::uint8_t { kAt, kRot, kSize, kTrigger, kBox, kVecKeys };
constexpr std::string_view kVecKeyNames[kVecKeys] = {"at", "rot", "size", "trigger", "box"};

// What was read of one object, before any judgement. Wrong kinds are noted as flags and states,
// since a later equal key may still replace them and since the fault to report depends on the
// order of checks in check_object(), not on the order of the keys.
struct RawObject {
  std::array<std::string, kTextKeys> texts;
  std::array<bool, kTextKeys> text_bad{};
  std::array<engine::Vector3, kVecKeys> vecs{};
  std::array<std::uint8_t, kVecKeys> vec_state{};  // 0 absent, 1 read, 2 not three numbers
  enum PathState : std::uint8_t { NoPath, PathRead, PathNotList, PathBadPoint } path_state = NoPath;
  std::vector<engine::Vector3> path;
  PathState at_each_state = NoPath;  // "at_each": the object made once at each of these points
  std::vector<engine::Vector3> at_each;
  // Left unset when the key is absent, so that the default of ObjectSpec stands.
  std::optional<float> speed;
  std::optional<bool> collider_enabled, active, solid;
  bool has_components = false;
  bool components_not_object = false;
  std::vector<RawComponent> components;

  // Everything must go back to absent, or an object that lacks a key would inherit the value of
  // the one before it.
  void clear() { *this = RawObject{}; }
};

// A route that is not an object names no goal.
struct RawRoute {
  std::string goal;
  bool goal_bad = false;
  bool flight = false;
  bool hazard = false;
  // The states other than PointsRead keep a missing list, a wrong kind and a bad point apart.
  // check_level() gives a bad point its own message and treats the others like an empty list.
  enum PointsState : std::uint8_t { NoPoints, PointsRead, PointsNotList, PointBad } points_state = NoPoints;
  std::vector<engine::Vector3> points;
};

// A level as gathered, with its faults stored by the part they belong to. check_level() returns
// the first in its own order, so a bad "controller" is reported ahead of a bad object even when
// the objects stand first in the text.
struct PendingLevel {
  bool is_object = true;
  bool has_number = false;
  json number;
  std::optional<std::string> controller_fault;
  std::vector<RawField> controller;
  std::optional<std::string> objects_fault;
  std::size_t object_count = 0;  // entries of "objects" seen, for their names in faults
  // Names of the objects accepted so far. It answers whether a parent was made earlier, and at the
  // end whether the required objects and the goals of the routes exist.
  std::unordered_set<std::string> names;
  std::vector<ObjectSpec> objects;
  bool routes_not_list = false;
  std::vector<RawRoute> routes;
};

bool known_special(const std::string& s) {
  return s == "car_camera" || s == "rig_camera" || s == "on_foot" || s == "enemy" || s == "button" || s == "template" ||
         s == "traffic" || s == "sun";
}

// An object read whole, checked in the order a reader walking it key by key would meet its faults.
std::optional<std::string> check_object(RawObject& raw, std::size_t index,
                                        const std::unordered_set<std::string>& earlier, ObjectSpec& s) {
  // Faults found before the name is known can point to the object only by its place in the list,
  // counted from 0.
  auto where = [index] { return "objects[" + std::to_string(index) + "]"; };
  if (raw.text_bad[kName]) return where() + " 'name' is not a text";
  s.name = std::move(raw.texts[kName]);
  if (s.name.empty()) return where() + " has no name";
  // Named in a fault line only: most objects have none.
  auto here = [&s] { return "object '" + s.name + "'"; };
  // Hands a text over by moving it out of `raw`, or returns the fault. An absent key gives an
  // empty text, which the tests below take as not set.
  auto text = [&](TextKey k, std::string& out) -> std::optional<std::string> {
    if (raw.text_bad[k]) return here() + " '" + std::string(kTextKeyNames[k]) + "' is not a text";
    out = std::move(raw.texts[k]);
    return std::nullopt;
  };
  if (auto e = text(kParent, s.parent)) return e;
  // An object's own name enters `earlier` only after this check succeeds, so naming itself as
  // parent is refused as well, and no cycle of parents can arise.
  if (!s.parent.empty() && !earlier.count(s.parent))
    return here() + " names a parent '" + s.parent + "' not made before it";
  if (auto e = text(kShape, s.shape)) return e;
  if (!s.shape.empty() && !kit::is_shape(s.shape)) return here() + " has an unknown shape '" + s.shape + "'";
  if (auto e = text(kVehicle, s.vehicle)) return e;
  if (!s.vehicle.empty() && !kit::is_vehicle(s.vehicle)) return here() + " has an unknown vehicle '" + s.vehicle + "'";
  if (auto e = text(kSpecial, s.special)) return e;
  if (!s.special.empty() && !known_special(s.special)) return here() + " has an unknown kind '" + s.special + "'";
  if (auto e = text(kPress, s.press)) return e;
  if (auto e = text(kMaterial, s.material)) return e;
  // Only whether the material is known matters here; the colour it returns is dropped.
  engine::Color unused;
  if (!s.material.empty() && !kit::material_color(s.material, unused))
    return here() + " has an unknown material '" + s.material + "'";
  if (auto e = text(kTag, s.tag)) return e;
  auto vec = [&](VecKey k) -> std::optional<std::string> {
    if (raw.vec_state[k] == 2) return here() + " '" + std::string(kVecKeyNames[k]) + "' is not three numbers";
    return std::nullopt;
  };
  // The box is left out on purpose of this loop: its check comes after those of the two point
  // lists, which keeps the order in which faults are reported.
  for (VecKey k : {kAt, kRot, kSize, kTrigger})
    if (auto e = vec(k)) return e;
  if (raw.at_each_state == RawObject::PathNotList) return here() + " 'at_each' is not a list of points";
  if (raw.at_each_state == RawObject::PathBadPoint) return here() + " 'at_each' is not three numbers";
  if (raw.path_state == RawObject::PathNotList) return here() + " 'path' is not a list of points";
  if (raw.path_state == RawObject::PathBadPoint) return here() + " 'path' is not three numbers";
  if (auto e = vec(kBox)) return e;
  if (raw.components_not_object) return here() + " 'components' is not an object";
  if (raw.has_components) {
    // Stable, so that among equal types the last written ends each run and is the one the loop
    // keeps.
    std::stable_sort(raw.components.begin(), raw.components.end(),
                     [](const RawComponent& a, const RawComponent& b) { return a.type < b.type; });
    for (std::size_t i = 0; i < raw.components.size(); ++i) {
      RawComponent& c = raw.components[i];
      if (i + 1 < raw.components.size() && raw.components[i + 1].type == c.type) continue;  // the last counts
      if (!kit::component(c.type)) return here() + " names an unknown component '" + c.type + "'";
      if (!c.is_object) return here() + " component '" + c.type + "' is not an object of fields";
      by_name(c.fields);
      // The type is moved into `spec` here, so from this point fault lines must take it from
      // `spec.type` and not from `c.type`.
      ComponentSpec spec{std::move(c.type), {}};
      spec.fields.reserve(c.fields.size());
      for (RawField& f : c.fields) {
        if (f.fault != TextFault::None)
          return fault_text(f.fault, here() + " field '" + spec.type + "." + f.name + "'");
        spec.fields.emplace_back(std::move(f.name), std::move(f.text));
      }
      s.components.push_back(std::move(spec));
    }
  }
  // Only a vector that was read replaces the default in ObjectSpec; state 2 has already been
  // refused above.
  if (raw.vec_state[kAt] == 1) s.at = raw.vecs[kAt];
  if (raw.vec_state[kRot] == 1) s.rot = raw.vecs[kRot];
  if (raw.vec_state[kSize] == 1) s.size = raw.vecs[kSize];
  if (raw.vec_state[kTrigger] == 1) s.trigger = raw.vecs[kTrigger];
  if (raw.vec_state[kBox] == 1) s.box = raw.vecs[kBox];
  s.path = std::move(raw.path);
  if (raw.speed) s.speed = *raw.speed;
  if (raw.collider_enabled) s.collider_enabled = *raw.collider_enabled;
  if (raw.active) s.active = *raw.active;
  if (raw.solid) s.solid = *raw.solid;
  return std::nullopt;
}

// A level read whole: its fault, or its `LevelSpec`.
std::optional<std::string> check_level(PendingLevel& l, PlayedMode mode, LevelSpec& s) {
  if (!l.is_object) return "it is not an object";
  // The number was kept as a JSON value of whatever kind it had, so 3.5 or "4" is caught here and
  // can still be shown in the line that reports it. Signed and unsigned integers both pass.
  if (!l.has_number || !l.number.is_number_integer()) return "it has no level number";
  s.number = l.number.get<int>();
  if (l.controller_fault) return l.controller_fault;
  // Needed before the loop: it drops the earlier of equal names, whose faults must not count.
  by_name(l.controller);
  for (RawField& f : l.controller) {
    if (f.fault != TextFault::None) return fault_text(f.fault, "controller field '" + f.name + "'");
    s.controller.emplace_back(std::move(f.name), std::move(f.text));
  }
  if (l.objects_fault) return l.objects_fault;
  // This check needs the mode of the file, which is the reason levels are checked from finish()
  // and not when they close.
  for (const std::string& required : required_objects(mode, s.number))
    if (!l.names.count(required)) return "it has no object '" + required + "'";
  if (l.routes_not_list) return "'routes' is not a list";
  for (RawRoute& r : l.routes) {
    if (r.goal_bad) return std::string("a route 'goal' is not a text");
    // A missing goal is an empty text, and so is the goal of a route that was not an object. No
    // accepted object has an empty name, so both are refused here.
    if (!l.names.count(r.goal)) return "a route leads to '" + r.goal + "', which it has no object of";
    if (r.points_state == RawRoute::PointBad) return "a point of the route to '" + r.goal + "' is not three numbers";
    if (r.points_state != RawRoute::PointsRead || r.points.empty())
      return "the route to '" + r.goal + "' has no points";
    // The moves come last, since the fault lines above still use the goal's name.
    s.routes.push_back(RouteSpec{std::move(r.goal), r.flight, r.hazard, std::move(r.points)});
  }
  s.objects = std::move(l.objects);
  return std::nullopt;
}

// Where the value that comes next goes.
enum class Slot : std::uint8_t {
  Ignore,
  Doc,
  Mode,
  Levels,
  Level,
  Number,
  Controller,
  ControllerValue,
  Objects,
  Object,
  Text,
  Vec,
  AtEach,
  AtEachPoint,
  Path,
  PathPoint,
  Speed,
  ColliderEnabled,
  Active,
  Solid,
  Components,
  Component,
  FieldValue,
  Routes,
  Route,
  Goal,
  Flight,
  Hazard,
  Points,
  Point
};

// The structures walked: each an object or a list.
enum class Ctx : std::uint8_t {
  Doc,
  Levels,
  Level,
  Controller,
  Objects,
  Object,
  AtEach,
  Path,
  Components,
  Component,
  Routes,
  Route,
  Points
};

// One open structure. In a list `next` goes unused, because slot_for_value() derives the slot of
// an entry from `ctx` alone; in an object, key() sets it before each value.
struct Frame {
  Ctx ctx;
  Slot next = Slot::Ignore;  // objects: the slot of the key just read
  std::uint8_t which = 0;    // Text / Vec slots: which key
};

// Takes each event in one of three states. While `capture_depth_` is above zero the event belongs
// to a level's number kept as written; while `leaf_depth_` is, it belongs to a value read whole;
// otherwise `frames_` says where it goes. At most one of the two depths is above zero, and
// scalar(), open(), close() and key() must all test them before touching the frames, which do not
// move in the meantime.
class Reader {
 public:
  explicit Reader(LevelFile& file) : file_(file) {}

  // Parser events.
  bool null() {
    return scalar([](Leaf& l) { l.kind = Leaf::Null; });
  }
  bool boolean(bool v) {
    return scalar([v](Leaf& l) {
      l.kind = Leaf::Bool;
      l.flag = v;
    });
  }
  bool number_integer(std::int64_t v) {
    return scalar([v](Leaf& l) {
      l.kind = Leaf::Int;
      l.i = v;
    });
  }
  bool number_unsigned(std::uint64_t v) {
    return scalar([v](Leaf& l) {
      l.kind = Leaf::Uint;
      l.u = v;
    });
  }
  bool number_float(double v, const std::string&) {
    return scalar([v](Leaf& l) {
      l.kind = Leaf::Float;
      l.f = v;
    });
  }
  bool string(std::string& v) {
    // The parser gives its own buffer, which may be moved from, so long texts are not copied.
    return scalar([&v](Leaf& l) {
      l.kind = Leaf::Text;
      l.text = std::move(v);
    });
  }
  // Required by the parser's interface; JSON text itself has no binary values.
  bool binary(json::binary_t&) {
    return scalar([](Leaf& l) { l.kind = Leaf::Null; });
  }
  bool start_object(std::size_t) { return open(true); }
  bool start_array(std::size_t) { return open(false); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(std::string& k);
  // Returning false ends the parse and makes sax_parse() return false. The parser's own message is
  // not used; read_level_file() writes the line.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  void finish();

 private:
  // A value in the slot `slot` of the innermost structure.
  Slot slot_for_value(std::uint8_t& which) {
    if (frames_.empty()) return Slot::Doc;
    Frame& f = frames_.back();
    which = f.which;
    switch (f.ctx) {
      case Ctx::Levels: return Slot::Level;
      // After the first fault in "objects" the remaining entries are skipped. The level will be
      // left out anyway, and this keeps the first fault from being overwritten.
      case Ctx::Objects: return level_.objects_fault ? Slot::Ignore : Slot::Object;
      case Ctx::AtEach: return Slot::AtEachPoint;
      case Ctx::Path: return Slot::PathPoint;
      case Ctx::Routes: return Slot::Route;
      case Ctx::Points: return Slot::Point;
      default: return f.next;
    }
  }

  template <class Fill>
  bool scalar(Fill fill) {
    if (capture_depth_ > 0) {
      Leaf l;
      fill(l);
      captured(to_json(l));
      return true;
    }
    if (leaf_depth_ > 0) {
      // Depth 1 with kind Numbers means a direct entry of the list. Values deeper down, or inside
      // an object, change nothing: a nested structure has already made the list bad in open().
      if (leaf_depth_ == 1 && leaf_.kind == Leaf::Numbers) {
        fill(item_);
        if (item_.is_number())
          leaf_.numbers.push_back(item_.as_float());
        else
          leaf_.kind = Leaf::BadList;
      }
      return true;
    }
    std::uint8_t which = 0;
    const Slot slot = slot_for_value(which);
    // Handled apart from the leaf slots because the value is kept as JSON, to be printed back in
    // the fault line.
    if (slot == Slot::Number) {
      Leaf l;
      fill(l);
      level_.number = to_json(l);
      level_.has_number = true;
      return true;
    }
    if (is_leaf_slot(slot)) {
      leaf_.reset(Leaf::Null);
      fill(leaf_);
      deliver(slot, which);
      return true;
    }
    // Only slots that expect an object or a list are left, so a scalar here is of the wrong kind,
    // as in "levels": 5.
    not_a_structure(slot);
    return true;
  }

  bool open(bool object);
  bool close();

  // Slots whose value is delivered whole. Ignore is among them, so a structure under an unknown
  // key is read to its end and dropped without opening a frame. Number is not, as its callers
  // treat it first.
  static bool is_leaf_slot(Slot s) {
    switch (s) {
      case Slot::Mode:
      case Slot::ControllerValue:
      case Slot::Text:
      case Slot::Vec:
      case Slot::AtEachPoint:
      case Slot::PathPoint:
      case Slot::Speed:
      case Slot::ColliderEnabled:
      case Slot::Active:
      case Slot::Solid:
      case Slot::FieldValue:
      case Slot::Goal:
      case Slot::Flight:
      case Slot::Hazard:
      case Slot::Point:
      case Slot::Ignore: return true;
      default: return false;
    }
  }
  // Meaningful only once Number and the leaf slots are ruled out: the slots then left that are not
  // named here all expect a list.
  static bool wants_object(Slot s) {
    return s == Slot::Doc || s == Slot::Level || s == Slot::Controller || s == Slot::Object || s == Slot::Components ||
           s == Slot::Component || s == Slot::Route;
  }

  void object_key(std::string_view k, Frame& f);
  void deliver(Slot slot, std::uint8_t which);
  void not_a_structure(Slot slot);
  // Must run before each level, since end_level() moves `level_` away and leaves its contents
  // unspecified.
  void start_level() { level_ = PendingLevel{}; }
  void end_level();
  void captured(json v);

  LevelFile& file_;
  std::vector<Frame> frames_;
  // The document.
  bool doc_object_ = false;
  std::string mode_;
  bool has_levels_ = false;
  // Every entry of "levels", bad ones included, so that the index given in a fault line is the
  // place in the file.
  std::vector<PendingLevel> levels_;
  // What is being read.
  PendingLevel level_;
  RawObject object_;
  RawRoute route_;
  std::string pending_name_;  // the controller field or component field whose value comes next
  // A value read whole as a leaf (a list, or a structure where a leaf belongs).
  int leaf_depth_ = 0;
  // The slot is remembered when a list or object opens, because the value is delivered only when
  // it closes.
  Slot leaf_slot_ = Slot::Ignore;
  std::uint8_t leaf_which_ = 0;
  Leaf leaf_;
  Leaf item_;  // an entry of the list being read into leaf_
  // A level's "number", kept as it was written for the fault line.
  int capture_depth_ = 0;
  // The open arrays and objects inside the number, outermost first. The pointers stay good because
  // only the innermost one grows, and the pointer to a child is dropped before its parent gets
  // another entry.
  std::vector<json*> capture_stack_;
  std::string capture_key_;
};

bool Reader::open(bool object) {
  if (capture_depth_ > 0) {
    captured(object ? json::object() : json::array());
    ++capture_depth_;
    return true;
  }
  if (leaf_depth_ > 0) {
    // A list or object inside a list of numbers makes it bad. The depth still has to grow, so that
    // the matching close does not end the outer list.
    if (leaf_.kind == Leaf::Numbers) leaf_.kind = Leaf::BadList;
    ++leaf_depth_;
    return true;
  }
  std::uint8_t which = 0;
  const Slot slot = slot_for_value(which);
  if (slot == Slot::Number) {
    capture_stack_.clear();
    level_.number = object ? json::object() : json::array();
    level_.has_number = true;
    capture_stack_.push_back(&level_.number);
    capture_depth_ = 1;
    return true;
  }
  if (is_leaf_slot(slot)) {
    // For "at": [1, 2, 3] the leaf starts as Numbers at depth 1, scalar() adds the three numbers,
    // and the closing bracket brings the depth to 0 and delivers them to the Vec slot.
    leaf_.reset(object ? Leaf::Object : Leaf::Numbers);
    leaf_slot_ = slot;
    leaf_which_ = which;
    leaf_depth_ = 1;
    return true;
  }
  if (wants_object(slot) != object) {
    // The fault is recorded first, then the structure is skipped as a leaf of kind Null for the
    // Ignore slot, so that its contents touch nothing and its close delivers nothing.
    not_a_structure(slot);
    leaf_.reset(Leaf::Null);
    leaf_slot_ = Slot::Ignore;
    leaf_depth_ = 1;
    return true;
  }
  switch (slot) {
    case Slot::Doc:
      doc_object_ = true;
      frames_.push_back({Ctx::Doc});
      break;
    case Slot::Levels:
      has_levels_ = true;
      levels_.clear();
      frames_.push_back({Ctx::Levels});
      break;
    case Slot::Level:
      start_level();
      frames_.push_back({Ctx::Level});
      break;
    case Slot::Controller: frames_.push_back({Ctx::Controller}); break;
    case Slot::Objects: frames_.push_back({Ctx::Objects}); break;
    case Slot::Object:
      object_.clear();
      frames_.push_back({Ctx::Object});
      break;
    case Slot::AtEach:
      // Set on opening, so an empty list counts as read: close() then makes no object at all,
      // whereas an object without the key is made once.
      object_.at_each_state = RawObject::PathRead;
      frames_.push_back({Ctx::AtEach});
      break;
    case Slot::Path:
      object_.path_state = RawObject::PathRead;
      frames_.push_back({Ctx::Path});
      break;
    case Slot::Components:
      object_.has_components = true;
      frames_.push_back({Ctx::Components});
      break;
    case Slot::Component: frames_.push_back({Ctx::Component}); break;
    case Slot::Routes: frames_.push_back({Ctx::Routes}); break;
    case Slot::Route:
      route_ = RawRoute{};
      frames_.push_back({Ctx::Route});
      break;
    case Slot::Points:
      route_.points_state = RawRoute::PointsRead;
      frames_.push_back({Ctx::Points});
      break;
    default: break;
  }
  return true;
}

bool Reader::close() {
  if (capture_depth_ > 0) {
    --capture_depth_;
    // Keeps the stack in step with the depth. For [1, {"a": 2}] the depth goes 1, 2, 1, 0 and the
    // stack holds the list, then the list and the object, then the list, then nothing.
    if (!capture_stack_.empty()) capture_stack_.pop_back();
    return true;
  }
  if (leaf_depth_ > 0) {
    if (--leaf_depth_ == 0) deliver(leaf_slot_, leaf_which_);
    return true;
  }
  if (frames_.empty()) return true;
  const Ctx ctx = frames_.back().ctx;
  frames_.pop_back();
  switch (ctx) {
    case Ctx::Level: end_level(); break;
    case Ctx::Object: {
      // The spec is built in place in the list, and must be taken off again if the check fails, as
      // it may be half filled.
      ObjectSpec& s = level_.objects.emplace_back();
      if (auto fault = check_object(object_, level_.object_count++, level_.names, s)) {
        level_.objects_fault = std::move(fault);
        level_.objects.pop_back();
        break;
      }
      // The check has refused the faulty states, so this means "at_each" was absent.
      if (object_.at_each_state != RawObject::PathRead) {
        level_.names.insert(s.name);
        break;
      }
      // One object for each point, in order, as if each were written out with its "at".
      if (object_.at_each.empty()) {
        // No points, no object. Its name is not recorded either, so it can serve neither as a
        // parent nor as a goal.
        level_.objects.pop_back();
        break;
      }
      level_.names.insert(s.name);
      // Replaces any "at" the object gave. With points [0,0,0] and [5,0,0] the list gets two equal
      // objects of the same name, the second at 5, while `names` holds that name once.
      s.at = object_.at_each[0];
      for (std::size_t i = 1; i < object_.at_each.size(); ++i) {
        // Copied from the list and not from `s`: push_back() may move the list's storage, after
        // which `s` no longer refers to anything.
        ObjectSpec copy = level_.objects.back();
        copy.at = object_.at_each[i];
        level_.objects.push_back(std::move(copy));
      }
      break;
    }
    case Ctx::Route: level_.routes.push_back(std::move(route_)); break;
    default: break;
  }
  return true;
}

bool Reader::key(std::string& key_text) {
  // A view into `key_text`, so it must not be used once that string has been moved from. The
  // branches below that move it do not look at `k` again.
  const std::string_view k = key_text;
  if (capture_depth_ > 0) {
    capture_key_ = std::move(key_text);
    return true;
  }
  if (leaf_depth_ > 0 || frames_.empty()) return true;
  Frame& f = frames_.back();
  // A key that no branch knows keeps this slot, and its value is skipped without a fault.
  f.next = Slot::Ignore;
  switch (f.ctx) {
    case Ctx::Doc:
      if (k == "mode")
        f.next = Slot::Mode;
      else if (k == "levels") {
        f.next = Slot::Levels;
        // Cleared at the key and not at the value, so that a later "levels" of the wrong kind also
        // replaces an earlier good list.
        has_levels_ = false;
        levels_.clear();
      }
      break;
    case Ctx::Level:
      // The last of equal keys counts: each starts its part afresh.
      if (k == "number") {
        f.next = Slot::Number;
        level_.has_number = false;
        level_.number = json();
      } else if (k == "controller") {
        f.next = Slot::Controller;
        level_.controller_fault.reset();
        level_.controller.clear();
      } else if (k == "objects") {
        f.next = Slot::Objects;
        level_.objects_fault.reset();
        level_.object_count = 0;
        level_.names.clear();
        level_.objects.clear();
      } else if (k == "routes") {
        f.next = Slot::Routes;
        level_.routes_not_list = false;
        level_.routes.clear();
      }
      break;
    case Ctx::Controller:
      f.next = Slot::ControllerValue;
      pending_name_ = std::move(key_text);
      break;
    case Ctx::Object: object_key(k, f); break;
    case Ctx::Components:
      f.next = Slot::Component;
      object_.components.push_back(RawComponent{std::move(key_text), true, {}});
      break;
    case Ctx::Component:
      f.next = Slot::FieldValue;
      // Added with an empty text now; deliver() fills in the last field of the last component when
      // the value is complete. Keys inside that value are turned away above, so no other field can
      // come between.
      object_.components.back().fields.push_back(RawField{std::move(key_text), {}, TextFault::None});
      break;
    case Ctx::Route:
      if (k == "goal")
        f.next = Slot::Goal;
      else if (k == "flight")
        f.next = Slot::Flight;
      else if (k == "hazard")
        f.next = Slot::Hazard;
      else if (k == "points") {
        f.next = Slot::Points;
        route_.points_state = RawRoute::NoPoints;
        route_.points.clear();
      }
      break;
    default: break;
  }
  return true;
}

// An object's key: some twenty thousand a file, looked up by their first letter.
void Reader::object_key(std::string_view k, Frame& f) {
  // Each of these helpers returns whether the key matched, and has then set the slot, so a chain
  // of them stops at the first match.
  auto text = [&](TextKey t) {
    if (k != kTextKeyNames[t]) return false;
    f.next = Slot::Text;
    f.which = t;
    return true;
  };
  auto vec = [&](VecKey v) {
    if (k != kVecKeyNames[v]) return false;
    f.next = Slot::Vec;
    f.which = v;
    return true;
  };
  auto is = [&](std::string_view name, Slot slot) {
    if (k != name) return false;
    f.next = slot;
    return true;
  };
  if (k.empty()) return;
  switch (k[0]) {
    case 'n': text(kName); break;
    case 'p':
      // The block runs only when the key is "path". The earlier list has to be emptied here
      // because points are appended to it, whereas a text or a vector is simply overwritten.
      if (!text(kParent) && !text(kPress) && is("path", Slot::Path)) {
        object_.path_state = RawObject::NoPath;
        object_.path.clear();
      }
      break;
    case 's':
      text(kShape) || text(kSpecial) || vec(kSize) || is("speed", Slot::Speed) || is("solid", Slot::Solid);
      break;
    case 'v': text(kVehicle); break;
    case 'm': text(kMaterial); break;
    case 't': text(kTag) || vec(kTrigger); break;
    case 'a':
      if (!vec(kAt) && !is("active", Slot::Active) && is("at_each", Slot::AtEach)) {
        object_.at_each_state = RawObject::NoPath;
        object_.at_each.clear();
      }
      break;
    case 'r': vec(kRot); break;
    case 'b': vec(kBox); break;
    case 'c':
      if (!is("collider_enabled", Slot::ColliderEnabled) && is("components", Slot::Components)) {
        object_.has_components = false;
        object_.components_not_object = false;
        object_.components.clear();
      }
      break;
    default: break;
  }
}

void Reader::captured(json v) {
  if (capture_stack_.empty()) {
    level_.number = std::move(v);
    if (level_.number.is_structured()) capture_stack_.push_back(&level_.number);
    return;
  }
  json& top = *capture_stack_.back();
  json* placed = nullptr;
  if (top.is_array()) {
    top.push_back(std::move(v));
    placed = &top.back();
  } else {
    // An equal key written later replaces the earlier value, as in the rest of the file.
    placed = &top[capture_key_];
    *placed = std::move(v);
  }
  if (placed->is_structured()) capture_stack_.push_back(placed);
}

// A leaf value (or a structure read whole) for its slot.
void Reader::deliver(Slot slot, std::uint8_t which) {
  Leaf& v = leaf_;
  switch (slot) {
    // Anything but a text leaves the mode empty, which matches none of kModes, so finish() refuses
    // the file.
    case Slot::Mode: mode_ = v.kind == Leaf::Text ? std::move(v.text) : std::string(); break;
    case Slot::ControllerValue: {
      RawField f{std::move(pending_name_), {}, TextFault::None};
      f.fault = text_of(v, f.text);
      level_.controller.push_back(std::move(f));
      break;
    }
    case Slot::FieldValue: {
      RawField& f = object_.components.back().fields.back();
      f.fault = text_of(v, f.text);
      break;
    }
    case Slot::Text:
      object_.text_bad[which] = v.kind != Leaf::Text;
      object_.texts[which] = v.kind == Leaf::Text ? std::move(v.text) : std::string();
      break;
    case Slot::Vec: object_.vec_state[which] = vec3_of(v, object_.vecs[which]) ? 1 : 2; break;
    case Slot::AtEachPoint:
      point_of(v, object_.at_each_state, RawObject::PathRead, RawObject::PathBadPoint, object_.at_each);
      break;
    case Slot::PathPoint:
      point_of(v, object_.path_state, RawObject::PathRead, RawObject::PathBadPoint, object_.path);
      break;
    case Slot::Speed:
      // A speed that is not a number is passed over without a fault, and what was set before
      // stands.
      if (v.is_number()) object_.speed = v.as_float();
      break;
    // Only a JSON true turns this on. Any other value, such as 1 or "true", counts as false and is
    // not a fault; the same holds for the other flags below.
    case Slot::ColliderEnabled: object_.collider_enabled = v.kind == Leaf::Bool && v.flag; break;
    case Slot::Active: object_.active = v.kind == Leaf::Bool && v.flag; break;
    case Slot::Solid: object_.solid = v.kind == Leaf::Bool && v.flag; break;
    case Slot::Goal:
      route_.goal_bad = v.kind != Leaf::Text;
      route_.goal = v.kind == Leaf::Text ? std::move(v.text) : std::string();
      break;
    case Slot::Flight: route_.flight = v.kind == Leaf::Bool && v.flag; break;
    case Slot::Hazard: route_.hazard = v.kind == Leaf::Bool && v.flag; break;
    case Slot::Point: point_of(v, route_.points_state, RawRoute::PointsRead, RawRoute::PointBad, route_.points); break;
    default: break;
  }
}

// A value of the wrong kind where a structure belongs.
void Reader::not_a_structure(Slot slot) {
  switch (slot) {
    case Slot::Levels:
      has_levels_ = false;
      levels_.clear();
      break;
    case Slot::Level:
      // A bad entry still becomes a pending level, marked as no object, which gives it a fault
      // line of its own and keeps the indexes of the entries after it right.
      start_level();
      level_.is_object = false;
      end_level();
      break;
    case Slot::Controller: level_.controller_fault = "'controller' is not an object"; break;
    case Slot::Objects: level_.objects_fault = "'objects' is not a list"; break;
    case Slot::Object:
      level_.objects_fault = "objects[" + std::to_string(level_.object_count++) + "] is not an object";
      break;
    case Slot::AtEach: object_.at_each_state = RawObject::PathNotList; break;
    case Slot::Path: object_.path_state = RawObject::PathNotList; break;
    case Slot::Components: object_.components_not_object = true; break;
    case Slot::Component: object_.components.back().is_object = false; break;
    case Slot::Routes: level_.routes_not_list = true; break;
    // An empty route stands in for the bad entry; check_level() refuses it for its goal.
    case Slot::Route: level_.routes.emplace_back(); break;
    case Slot::Points: route_.points_state = RawRoute::PointsNotList; break;
    default: break;  // the document: not an object
  }
}

void Reader::end_level() { levels_.push_back(std::move(level_)); }

// Runs once, after a parse that succeeded. The first three tests refuse the whole file; past them,
// a fault costs only the level it is in.
void Reader::finish() {
  const std::string prefix = "content: level file '" + file_.name + "'";
  if (!doc_object_) {
    file_.errors.push_back(prefix + " is not a JSON object");
    file_.refused = true;
    return;
  }
  bool known = false;
  for (const ModeName& m : kModes)
    if (mode_ == m.name) {
      file_.mode = m.mode;
      known = true;
    }
  if (!known) {
    file_.errors.push_back(prefix + " names an unknown mode '" + mode_ + "'");
    file_.refused = true;
    return;
  }
  if (!has_levels_) {
    file_.errors.push_back(prefix + " has no list 'levels'");
    file_.refused = true;
    return;
  }
  file_.levels.reserve(levels_.size());
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    PendingLevel& l = levels_[i];
    const std::string entry = "levels[" + std::to_string(i) + "]";
    LevelSpec s;
    s.entry = entry;
    if (auto fault = check_level(l, file_.mode, s)) {
      std::string number;
      // dump() writes the number back as JSON, whatever its kind, so a level with "number": "4" is
      // reported with the quotes.
      if (l.is_object && l.has_number) number = " (number " + l.number.dump() + ")";
      file_.errors.push_back(prefix + " entry '" + entry + "'" + number + " is left out: " + *fault);
    } else {
      file_.levels.push_back(std::move(s));
    }
  }
}

}  // namespace

std::vector<std::string> required_objects(PlayedMode mode, int number) {
  switch (mode) {
    // For number 7, (7 - 1) % 7 is 6, and the same holds for 14 and 21, so these need no parking
    // object; number 8 gives 0 and does need one.
    case PlayedMode::Level:
      // Every seventh level is flown: a landing spot instead of parking spots.
      if (number > 0 && (number - 1) % 7 == 6) return {"spawnPos", "VehicleNo[0]"};
      return {"spawnPos", "VehicleNo[0]", "No_of_Parkings[0]"};
    case PlayedMode::Transformation: return {"spawnPos", "VehicleNo[0]", "No_of_Parkings[0]"};
    case PlayedMode::Free: return {"spawnPos", "VehicleNo[0]", "CoinPrefab", "RingPrefab", "CoinPos[0]", "RingPos[0]"};
    case PlayedMode::Stunt:
    case PlayedMode::Challenge: return {"spawnPos", "VehicleNo[0]", "carCam"};
    case PlayedMode::Shoot:
      return {"spawnPos", "VehicleNo[0]", "MeetingPoint", "fps", "fpsPlayerGO", "gangsters", "fireButton"};
  }
  return {};
}

LevelFile read_level_file(std::string_view name, std::string_view text) {
  LevelFile file;
  file.name = std::string(name);
  Reader reader(file);
  // The reader writes to `file` only in finish(), so after a failed parse nothing half read is in
  // it, just the name and this one error.
  if (!json::sax_parse(text.begin(), text.end(), &reader)) {
    file.errors.push_back("content: level file '" + file.name + "' is not a JSON object");
    file.refused = true;
    return file;
  }
  reader.finish();
  return file;
}

}  // namespace content
