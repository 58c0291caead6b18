/*
 * Drives whole physics worlds through scripted scenes and checks what comes out: the order and
 * step of contact hooks, resting poses, queries, forces, and how many colliders a step had to
 * sync. In the contact tests a Probe on an object turns hook calls into text lines in a journal
 * vector, and the test compares that journal with hand-worked step numbers. The PhysicsTest
 * fixture makes one frame equal one fixed step, so a frame count can be read as a step count;
 * table tests build a fresh World per case for the same reason. Journals have to outlive the world
 * whose probes point at them, so they are declared before it. The last tests settle a scene first,
 * write a single field, and then read the sync count and an overlap query after the next step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSet.h"
#include "engine/registry/Target.h"

using namespace engine;

namespace {

// Writes every contact hook into a shared journal as "label event other@step".
struct Probe : Behaviour<Probe> {
  // Borrowed from the test, not owned. Several probes share one vector, which is what makes the
  // order of hooks across different objects visible.
  std::vector<std::string>* journal = nullptr;
  std::string label;
  // Runs after the enter has been written to the journal, so the line is kept even when the
  // reaction destroys or hides an object.
  std::function<void(Collider&)> on_enter;  // optional reaction to an enter
  // A copy of the last hit, kept so a test can look at it after the step. The pointers in it stay
  // meaningful only while the objects they name are alive.
  Collision last_hit;
  Probe(std::vector<std::string>* j, std::string l) : journal(j), label(std::move(l)) {}
  // The step number is read from the world's clock while the hook runs. The first step of a world
  // reads 1, which is why a contact present from the start is expected as "@1".
  void note(const char* event, const GameObject& other) {
    journal->push_back(label + " " + event + " " + other.name() + "@" +
                       std::to_string(world().time().physics_steps()));
  }
  // The journal line comes first and the reaction last. Nothing of this probe is touched after
  // on_enter returns, which matters because the reaction may take objects out of the world.
  void on_trigger_enter(Collider& other) override {
    note("enter", other.game_object());
    if (on_enter) on_enter(other);
  }
  void on_trigger_stay(Collider& other) override { note("stay", other.game_object()); }
  void on_trigger_exit(Collider& other) override { note("exit", other.game_object()); }
  // Takes the copy before noting the hit. It needs a game_object in the collision, as the name for
  // the journal is read through that pointer.
  void on_collision_enter(const Collision& c) override {
    last_hit = c;
    note("hit", *c.game_object);
  }
};

// Keeps the lines that start with the prefix, in their journal order. Callers pass the label with
// its trailing space, so "M " picks the probe labelled M and not a label that merely begins with
// M.
std::vector<std::string> with_prefix(const std::vector<std::string>& j, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& line : j)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

// Counts lines, not occurrences: a line holding the part twice adds one. The part may sit
// anywhere, so the step number can be left off when it is not what the test is about.
std::size_t count_containing(const std::vector<std::string>& j, const std::string& part) {
  return static_cast<std::size_t>(
      std::count_if(j.begin(), j.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

// GoogleTest builds a new fixture for each TEST_F, so journal, world and step counter start fresh.
// Tests that loop over cases leave this world idle and make their own, to get the same fresh start
// per case.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { world.time().set_real_frame_length(Time::kFixedStep); }  // one physics step a frame

  // Size is the full edge length around the centre: size 2 at the origin spans -1 to 1 on each
  // axis. The world owns the object; the reference is good until the object is destroyed.
  GameObject& box(const std::string& name, const Vector3& at, const Vector3& size, bool trigger) {
    GameObject& o = world.create(name);
    o.transform().set_position(at);
    auto& c = o.add<BoxCollider>();
    c.size = size;
    c.is_trigger = trigger;
    return o;
  }
  // The centre is placed at the given point, so with the default radius a ball at y = 1 touches
  // ground whose top is at 0.5.
  GameObject& ball(const std::string& name, const Vector3& at, float radius = 0.5f) {
    GameObject& o = world.create(name);
    o.transform().set_position(at);
    o.add<SphereCollider>().radius = radius;
    return o;
  }
  // Gravity is off unless asked for, so a body given a velocity keeps to a straight line and the
  // step at which it meets something can be worked out by hand.
  static Rigidbody& body(GameObject& o, const Vector3& velocity = Vector3(0.0f), bool gravity = false) {
    auto& b = o.add<Rigidbody>();
    b.velocity = velocity;
    b.use_gravity = gravity;
    return b;
  }
  // Hands the probe the fixture's shared journal. Probes on different objects are told apart by
  // their label alone.
  Probe& probe(GameObject& o, const std::string& label) { return o.add<Probe>(&journal, label); }

  std::vector<std::string> journal;  // declared first: outlives the world, whose teardown runs hooks
  World world;
};

// ---- trigger events ----------------------------------------------------------------------------

TEST_F(PhysicsTest, BodyDrivenThroughATriggerGetsEnterStaysExitOnBothSides) {
  // The gate is created before the car, and that order decides who is told first: in each step the
  // T line precedes the C line.
  GameObject& gate = box("Gate", Vector3(0.0f), Vector3(2.0f), true);
  probe(gate, "T");
  GameObject& car = ball("Car", Vector3(-3.0f, 0.0f, 0.0f));
  body(car, Vector3(10.0f, 0.0f, 0.0f));  // 0.2 a step
  probe(car, "C");

  // Runs six steps beyond the exit at step 24. The whole journal is compared, so a late stay or a
  // second exit in those steps would fail the test.
  world.run_frames(30);

  // Contacts are found at the poses a step begins from: the ball's leading edge is past x = -1
  // after step 8, so step 9 finds it inside; its trailing edge is past x = 1 after step 23.
  std::vector<std::string> expected;
  // Adds the pair of lines one event produces, gate first. Each side names the other, so the two
  // lines differ in both label and name.
  const auto both = [&](const std::string& event, int step) {
    expected.push_back("T " + event + " Car@" + std::to_string(step));
    expected.push_back("C " + event + " Gate@" + std::to_string(step));
  };
  both("enter", 9);
  // Fourteen stays for each side. The step that reports the enter reports no stay, and the step
  // that reports the exit reports none either, so the journal holds 32 lines in total.
  for (int s = 10; s <= 23; ++s) both("stay", s);
  both("exit", 24);
  EXPECT_EQ(journal, expected);
}

// The car carries no probe, so the journal shows the triggers' side alone. The three boxes overlap
// as well (Zone holds A and B), but none of them has a body, so they say nothing about one
// another.
TEST_F(PhysicsTest, EventsOfOneStepComeExitsThenEntersThenStays) {
  GameObject& zone = box("Zone", Vector3(0.0f), Vector3(10.0f), true);  // holds everything
  probe(zone, "Z");
  GameObject& a = box("A", Vector3(-0.5f, 0.0f, 0.0f), Vector3(1.0f), true);  // x in [-1, 0]
  probe(a, "A");
  GameObject& b = box("B", Vector3(0.8f, 0.0f, 0.0f), Vector3(1.0f), true);  // x in [0.3, 1.3]
  probe(b, "B");
  GameObject& car = ball("Car", Vector3(-0.75f, 0.0f, 0.0f), 0.1f);
  // The car is 0.2 wide and A and B lie 0.3 apart. It starts at -0.75, is at -0.2 for step 2
  // (inside A) and at 0.35 for step 3, where it spans 0.25 to 0.45: clear of A, which ends at 0,
  // and already over B's edge at 0.3. So one step holds an exit, an enter and a stay.
  body(car, Vector3(27.5f, 0.0f, 0.0f));  // 0.55 a step: from A straight into B

  world.run_frames(4);
  // Step 3 begins with the car past A and inside B (after two steps of 0.55).
  EXPECT_EQ(journal, (std::vector<std::string>{"Z enter Car@1", "A enter Car@1",                  //
                                               "Z stay Car@2", "A stay Car@2",                    //
                                               "A exit Car@3", "B enter Car@3", "Z stay Car@3",   //
                                               "Z stay Car@4", "B stay Car@4"}));
}

// The body sits on the parent and the collider on a child. The gate is told about Wheel, the
// object with the collider, while the hook reaches both the wheel's own probe and, after it, the
// probe on the object with the body.
TEST_F(PhysicsTest, HooksReachTheObjectCarryingTheBody) {
  GameObject& gate = box("Gate", Vector3(0.0f), Vector3(2.0f), true);
  probe(gate, "T");
  GameObject& car = world.create("Car");
  body(car).is_kinematic = true;
  probe(car, "Body");
  GameObject& wheel = ball("Wheel", Vector3(0.0f), 0.3f);
  // Parenting is what makes the wheel's collider part of the car's body. Without it the wheel
  // would be a static collider in a static trigger, and such a pair reports nothing.
  wheel.set_parent(&car);
  probe(wheel, "Shape");

  world.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"T enter Wheel@1", "Shape enter Gate@1", "Body enter Gate@1"}));
}

// The table pins two rules. A solid pair reports when at least one side is dynamic; a trigger pair
// reports when at least one side has a body of either sort.
TEST_F(PhysicsTest, OnlyPairsWithABodyReport) {
  enum Kind { None, Kinematic, Dynamic };
  struct Case {
    const char* name;
    Kind a, b;
    bool trigger;
    const char* expected;  // what A hears, or "" for nothing
  };
  const Case cases[] = {
      {"two static solids", None, None, false, ""},
      {"two static triggers", None, None, true, ""},
      {"kinematic on static solid", Kinematic, None, false, ""},
      {"two kinematic solids", Kinematic, Kinematic, false, ""},
      {"dynamic on static solid", Dynamic, None, false, "A hit B@1"},
      {"two dynamic solids", Dynamic, Dynamic, false, "A hit B@1"},
      {"kinematic in static trigger", Kinematic, None, true, "A enter B@1"},
      {"static trigger around dynamic", None, Dynamic, true, "A enter B@1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> j;
    World w;
    w.time().set_real_frame_length(Time::kFixedStep);
    // Both objects of a case get the same trigger flag and their own kind of body. The probe is
    // added last, when collider and body are in place.
    const auto make = [&](const char* name, Kind kind, float x) {
      GameObject& o = w.create(name);
      o.transform().set_position(Vector3(x, 0.0f, 0.0f));
      auto& col = o.add<BoxCollider>();
      col.is_trigger = c.trigger;
      if (kind != None) {
        auto& b = o.add<Rigidbody>();
        b.use_gravity = false;
        b.is_kinematic = kind == Kinematic;
      }
      o.add<Probe>(&j, name);
    };
    // Unit boxes 0.9 apart overlap by 0.1: A ends at 0.5 and B begins at 0.4. They touch from the
    // first step, so whatever is reported carries "@1".
    make("A", c.a, 0.0f);
    make("B", c.b, 0.9f);
    w.step();
    // An empty expectation stands for an empty list, not for a list with one empty string. B's
    // lines are filtered out, since the table describes what A hears.
    EXPECT_EQ(with_prefix(j, "A "), std::string(c.expected).empty() ? std::vector<std::string>{}
                                                                     : std::vector<std::string>{c.expected});
  }
}

// ---- solid contacts ----------------------------------------------------------------------------

TEST_F(PhysicsTest, FallingBodyHitsTheGroundOnceAndRestsOnIt) {
  // The top at 0.5 and the ball's radius of 0.5 put the resting centre at y = 1, the height
  // checked below.
  GameObject& ground = box("Ground", Vector3(0.0f), Vector3(10.0f, 1.0f, 10.0f), false);  // top at 0.5
  Probe& floor = probe(ground, "G");
  GameObject& crate = ball("Crate", Vector3(0.0f, 3.0f, 0.0f));
  Rigidbody& rb = body(crate, Vector3(0.0f), true);
  Probe& falling = probe(crate, "C");

  // Three seconds. The drop of 2 m takes about 0.64 s, so the ball rests for more than two seconds
  // in which a repeated enter would show up in the journal.
  world.run_frames(150);

  EXPECT_EQ(journal.size(), 2u) << "one collision enter for each side, however long it rests";
  EXPECT_EQ(count_containing(journal, "G hit Crate"), 1u);
  EXPECT_EQ(count_containing(journal, "C hit Ground"), 1u);
  EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f) << "rests on top instead of falling through";
  EXPECT_NEAR(rb.velocity.y, 0.0f, 0.3f);

  // What each side is told about the other, measured as they met (falling about 6.3 m/s).
  EXPECT_EQ(floor.last_hit.rigidbody, &rb);
  // The collider named is the other side's, so the ground's record holds the crate's sphere.
  EXPECT_EQ(floor.last_hit.collider, crate.get<SphereCollider>());
  // Relative velocity is the other side's motion as seen from the one being told: the ground sees
  // the crate coming down (negative y), and the crate sees the ground coming up at it (positive
  // y).
  EXPECT_LT(floor.last_hit.relative_velocity.y, -6.0f);
  // The ground has no Rigidbody, so the crate is told of a null body. A hook has to allow for that
  // before using the pointer.
  EXPECT_EQ(falling.last_hit.rigidbody, nullptr);
  EXPECT_EQ(falling.last_hit.game_object, &ground);
  EXPECT_GT(falling.last_hit.relative_velocity.y, 6.0f);
  // The tolerance covers one step of travel: at about 6.3 m/s the ball moves some 0.13 in 0.02 s,
  // so it may be short of the surface or a little inside it when the hit is found.
  EXPECT_NEAR(falling.last_hit.point.y, 0.5f, 0.2f);
  // Normals point out of the other side; the impulse pushes each side away from the other.
  EXPECT_NEAR(falling.last_hit.normal.y, 1.0f, 1e-3f);
  // The two sides get opposite normals for the same contact, so code that pushes along the normal
  // works for whichever side runs it.
  EXPECT_NEAR(floor.last_hit.normal.y, -1.0f, 1e-3f);
  EXPECT_GT(falling.last_hit.impulse.y, 0.0f);
  // Compared exactly, not with a tolerance: the two sides must hold one impulse with opposite
  // signs.
  EXPECT_EQ(floor.last_hit.impulse, -falling.last_hit.impulse);
  ASSERT_FALSE(falling.last_hit.contacts.empty());
  EXPECT_LE(falling.last_hit.contacts.front().separation, 0.0f);
}

// Every kind of solid comes to rest on every kind of ground, with one collision enter.
TEST_F(PhysicsTest, ShapesDroppedOnEachKindOfGroundComeToRestOnIt) {
  // Each shape names its own resting height because the origin sits at its centre: half of a unit
  // box is 0.5, half of a box scaled by 2 is 1.0, and a capsule lying along x rests on its round
  // side.
  struct Shape {
    const char* name;
    float rest_height;  // of the object's origin above the ground
    float drift;        // what a round shape may still roll at
    std::function<void(GameObject&)> add;
  };
  const Shape shapes[] = {
      {"box", 0.5f, 0.02f, [](GameObject& o) { o.add<BoxCollider>(); }},
      {"sphere", 0.5f, 0.02f, [](GameObject& o) { o.add<SphereCollider>(); }},
      {"capsule lying along x", 0.5f, 0.5f, [](GameObject& o) { o.add<CapsuleCollider>().direction = 0; }},
      {"scaled box", 1.0f, 0.02f, [](GameObject& o) {
         // The scale is set on the transform and the collider keeps its own size, so the case
         // checks that the physics shape takes the object's scale into account.
         o.transform().set_local_scale(Vector3(2.0f));
         o.add<BoxCollider>();
       }},
  };
  // All three grounds have their upper surface at y = 0, which lets one rest_height per shape
  // serve for each of them. The box reaches this by sitting at -0.5 with a height of 1.
  struct Ground {
    const char* name;
    std::function<void(GameObject&)> add;
  };
  const Ground grounds[] = {
      {"box", [](GameObject& g) {
         g.transform().set_position(Vector3(0.0f, -0.5f, 0.0f));
         g.add<BoxCollider>().size = Vector3(20.0f, 1.0f, 20.0f);
       }},
      {"triangle mesh", [](GameObject& g) { g.add<MeshCollider>().mesh = MeshCollider::plane(20.0f, 20.0f); }},
      {"height field", [](GameObject& g) {
         auto field = std::make_shared<HeightField>();
         // Five samples a side make four cells of 5, so the field is 20 wide. It extends from its
         // corner, not its centre, hence the shift by -10 on x and z to lie under the drop point.
         field->columns = field->rows = 5;
         field->cell_size = 5.0f;
         field->heights.assign(25, 0.0f);
         g.transform().set_position(Vector3(-10.0f, 0.0f, -10.0f));
         g.add<MeshCollider>().heightfield = field;
       }},
  };
  // Runs the full product, 3 grounds by 4 shapes, each pair in a world of its own so that a
  // pile-up in one case cannot disturb the next.
  for (const Ground& ground : grounds)
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(std::string(shape.name) + " on a " + ground.name);
      std::vector<std::string> j;
      World w;
      w.time().set_real_frame_length(Time::kFixedStep);
      GameObject& g = w.create("Ground");
      ground.add(g);
      GameObject& o = w.create("Crate");
      o.transform().set_position(Vector3(1.0f, 3.0f, 2.0f));
      shape.add(o);
      o.add<Rigidbody>();
      o.add<Probe>(&j, "C");
      w.run_frames(200);
      // The step of the hit differs from shape to shape, so it is taken from the line itself. What
      // the comparison pins is that there is a single line and that it names the ground.
      EXPECT_EQ(j, std::vector<std::string>{"C hit Ground@" + j.front().substr(j.front().find('@') + 1)});
      EXPECT_NEAR(o.transform().position().y, shape.rest_height, 0.02f);
      // Round shapes may keep rolling a little, so the allowed speed comes from the table. The
      // lying capsule gets 0.5, the others 0.02.
      EXPECT_NEAR(glm::length(o.get<Rigidbody>()->velocity), 0.0f, shape.drift);
    }
}

// The wall's face at 4.5 less the ball's radius of 0.5 puts the stopping point at x = 4.
// Unhindered, 60 steps of 0.2 would have carried the ball from 0.1 to 12.1.
TEST_F(PhysicsTest, WallStopsADrivenBody) {
  box("Wall", Vector3(5.0f, 0.0f, 0.0f), Vector3(1.0f, 4.0f, 4.0f), false);  // x from 4.5
  GameObject& car = ball("Car", Vector3(0.1f, 0.0f, 0.0f));
  Rigidbody& rb = body(car, Vector3(10.0f, 0.0f, 0.0f));

  world.run_frames(60);
  EXPECT_LT(car.transform().position().x, 4.0f + 0.02f);
  // The lower bound matters as much as the upper one: it shows that the ball got to the wall and
  // stayed there instead of being thrown back.
  EXPECT_GT(car.transform().position().x, 3.9f);
  // The velocity was given once, at the start, and the body is not driven again. After the wall
  // takes it away nothing restores it.
  EXPECT_NEAR(rb.velocity.x, 0.0f, 1e-4f);
}

// Materials are written as friction first, then bounciness. The checks differ per case, so each
// row carries its own function and uses what it needs of object, body and peak height.
TEST_F(PhysicsTest, MaterialsGiveFrictionAndBounciness) {
  struct Case {
    const char* name;
    PhysicMaterial ground, crate;
    bool sphere;
    Vector3 start_velocity;
    std::function<void(const GameObject&, const Rigidbody&, float highest_after_bounce)> check;
  };
  // The bouncy ball falls 3.5 m onto a ground whose bounciness is 0. With 0.8 in effect it comes
  // back to about 0.5 + 0.64 * 3.5 = 2.7; an average of 0.4 would give about 1.1. The limit of 2.0
  // therefore tells the two apart.
  const Case cases[] = {
      {"a bouncy ball bounces back up", {0.6f, 0.0f}, {0.6f, 0.8f}, true, Vector3(0.0f),
       [](const GameObject&, const Rigidbody&, float highest) { EXPECT_GT(highest, 2.0f); }},
      {"a dead ball stays down", {0.6f, 0.0f}, {0.6f, 0.0f}, true, Vector3(0.0f),
       [](const GameObject&, const Rigidbody&, float highest) { EXPECT_LT(highest, 0.6f); }},
      {"a crate on ice slides on", {0.0f, 0.0f}, {0.0f, 0.0f}, false, Vector3(5.0f, 0.0f, 0.0f),
       [](const GameObject&, const Rigidbody& b, float) { EXPECT_NEAR(b.velocity.x, 5.0f, 0.05f); }},
      {"a crate on rough ground stops", {1.0f, 0.0f}, {1.0f, 0.0f}, false, Vector3(5.0f, 0.0f, 0.0f),
       [](const GameObject& o, const Rigidbody& b, float) {
         EXPECT_NEAR(glm::length(b.velocity), 0.0f, 0.02f);
         // Stopping from 5 m/s at about 9.8 m/s² takes 25 / 19.6, roughly 1.3 m, so 2.0 leaves
         // some room.
         EXPECT_LT(o.transform().position().x, 2.0f);  // 5 m/s against about 10 m/s² of friction
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    w.time().set_real_frame_length(Time::kFixedStep);
    GameObject& g = w.create("Ground");
    g.transform().set_position(Vector3(0.0f, -0.5f, 0.0f));
    auto& floor = g.add<BoxCollider>();
    floor.size = Vector3(100.0f, 1.0f, 100.0f);
    floor.material = c.ground;
    GameObject& o = w.create("Crate");
    // A ball starts at 4 to have a fall; a crate starts at 0.5, exactly on the ground, so its
    // sideways motion is affected by friction from the start and not by a landing.
    o.transform().set_position(Vector3(0.0f, c.sphere ? 4.0f : 0.5f, 0.0f));
    // The cast gives both branches of the conditional the type Collider&, so the material can be
    // written without caring which shape was added.
    Collider& shape = c.sphere ? static_cast<Collider&>(o.add<SphereCollider>()) : o.add<BoxCollider>();
    shape.material = c.crate;
    Rigidbody& rb = o.add<Rigidbody>();
    rb.velocity = c.start_velocity;
    float highest = 0.0f;
    // The peak is recorded only once the object has come below 0.6, close to its resting height of
    // 0.5. Otherwise the starting height of 4 would count as the highest point and the dead ball
    // could not pass.
    bool fell = false;
    for (int i = 0; i < 100; ++i) {
      w.step();
      if (o.transform().position().y < 0.6f) fell = true;
      if (fell) highest = std::max(highest, o.transform().position().y);
    }
    c.check(o, rb, highest);
  }
}

// A body made kinematic stops and from then on follows what code does to its object, carrying
// what rests on it; made dynamic again it starts from rest.
TEST_F(PhysicsTest, KinematicBodyFollowsItsObjectAndCarriesWhatStandsOnIt) {
  // The platform's top is at 0.25 and the crate's underside at 0.75 - 0.5 = 0.25, so they start in
  // contact. That 0.75 between the centres is the offset checked again after the ride.
  GameObject& lift = box("Lift", Vector3(0.0f, 0.0f, 0.0f), Vector3(4.0f, 0.5f, 4.0f), false);
  Rigidbody& platform = body(lift, Vector3(0.0f, -3.0f, 0.0f), true);
  GameObject& crate = box("Crate", Vector3(0.0f, 0.75f, 0.0f), Vector3(1.0f), false);
  body(crate, Vector3(0.0f), true);
  // Lets the platform pick up downward speed, so that turning it kinematic has a motion to stop.
  world.run_frames(2);

  platform.is_kinematic = true;
  world.step();
  EXPECT_EQ(platform.velocity, Vector3(0.0f)) << "it stops";
  // Taken after the switch, so it is the height the platform must keep. The comparison that
  // follows is exact, as nothing may move a kinematic body that code leaves alone.
  const float held_at = lift.transform().position().y;
  world.run_frames(20);
  EXPECT_EQ(lift.transform().position().y, held_at) << "gravity no longer moves it";

  // Code raises it a metre a second: it follows and lifts the crate with it.
  for (int i = 0; i < 100; ++i) {
    // 0.02 in a step of 0.02 s is 1 m/s, and 100 steps raise it by 2 m. The platform is moved by
    // writing its transform, not through a velocity.
    lift.transform().translate(Vector3(0.0f, 0.02f, 0.0f));
    world.step();
  }
  EXPECT_NEAR(lift.transform().position().y, held_at + 2.0f, 1e-4f);
  EXPECT_NEAR(crate.transform().position().y - lift.transform().position().y, 0.75f, 0.03f) << "carried up";

  // Put somewhere else entirely it does not fling what it lands against.
  GameObject& ball_in_the_way = ball("Ball", lift.transform().position() + Vector3(12.3f, 0.0f, 0.0f));
  // After the jump the lift spans x from 8 to 12, and the ball at 12.3 reaches down to 11.8. They
  // overlap by 0.2, so the ball has to be pushed out.
  Rigidbody& in_the_way = body(ball_in_the_way, Vector3(0.0f), false);
  // Ten metres in one step would read as 500 m/s if the move were taken as motion. The limit of 5
  // on the ball's speed shows that such a jump is treated as a placement.
  lift.transform().translate(Vector3(10.0f, 0.0f, 0.0f));
  world.step();
  EXPECT_LT(glm::length(in_the_way.velocity), 5.0f) << "pushed out of the way, not thrown at 500 m/s";

  platform.velocity = Vector3(0.0f, 0.0f, 0.0f);
  platform.is_kinematic = false;
  world.step();
  // One step of gravity from rest gives -9.81 * 0.02, about -0.2. Any speed kept from the lifting
  // or the jump would show up on top of that.
  EXPECT_NEAR(platform.velocity.y, -9.81f * 0.02f, 0.05f) << "from rest, not at the lift's speed";
}

// Writing the transform between steps places the body; it does not stop it. After ten steps the
// ball is near x = 1, so meeting the gate at 100 in step 11 can come from the write alone.
TEST_F(PhysicsTest, WritingThePoseMovesADynamicBodyWhichKeepsItsVelocity) {
  GameObject& car = ball("Car", Vector3(0.0f));
  Rigidbody& rb = body(car, Vector3(5.0f, 0.0f, 0.0f));
  GameObject& gate = box("Gate", Vector3(100.0f, 0.0f, 0.0f), Vector3(2.0f), true);
  probe(gate, "T");
  world.run_frames(10);
  car.transform().set_position(Vector3(99.0f, 0.0f, 0.0f));  // respawned by the gate
  // The contact is found at the written pose, where the ball's edge at 99.5 is already past the
  // gate's face at 99. The move by 5 * 0.02 = 0.1 follows in the same step, giving 99.1.
  world.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"T enter Car@11"})) << "met where it was put";
  EXPECT_NEAR(car.transform().position().x, 99.1f, 1e-4f);
  EXPECT_NEAR(rb.velocity.x, 5.0f, 1e-4f);
}

// ---- contacts ended by disabling, deactivating or destroying ------------------------------------

TEST_F(PhysicsTest, LeavingThePhysicsEndsContactsSilently) {
  // A side that goes inactive, is disabled or is destroyed ends its contacts without an exit for
  // either side. Each row says how it leaves, how it returns if it can, and whether the leaving
  // waits for the end of the frame.
  struct Case {
    const char* name;
    std::function<void(World&, GameObject& gate, GameObject& car)> leave;
    std::function<void(GameObject& gate, GameObject& car)> come_back;  // null when gone for good
    bool stays_for_the_frame;  // deferred destruction takes effect after that frame's physics
  };
  const Case cases[] = {
      {"deactivate the car", [](World&, GameObject&, GameObject& car) { car.set_active(false); },
       [](GameObject&, GameObject& car) { car.set_active(true); }, false},
      {"disable the car's collider",
       [](World&, GameObject&, GameObject& car) { car.get<SphereCollider>()->set_enabled(false); },
       [](GameObject&, GameObject& car) { car.get<SphereCollider>()->set_enabled(true); }, false},
      {"deactivate the gate", [](World&, GameObject& gate, GameObject&) { gate.set_active(false); },
       [](GameObject& gate, GameObject&) { gate.set_active(true); }, false},
      {"disable the gate's collider",
       [](World&, GameObject& gate, GameObject&) { gate.get<BoxCollider>()->set_enabled(false); },
       [](GameObject& gate, GameObject&) { gate.get<BoxCollider>()->set_enabled(true); }, false},
      {"destroy the car", [](World& w, GameObject&, GameObject& car) { w.destroy(car); }, nullptr, true},
      {"destroy the car at once", [](World& w, GameObject&, GameObject& car) { w.destroy_immediate(car); }, nullptr,
       false},
      {"destroy the gate at once", [](World& w, GameObject& gate, GameObject&) { w.destroy_immediate(gate); },
       nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> j;
    World w;
    w.time().set_real_frame_length(Time::kFixedStep);
    GameObject& gate = w.create("Gate");
    auto& trig = gate.add<BoxCollider>();
    trig.size = Vector3(4.0f);
    trig.is_trigger = true;
    gate.add<Probe>(&j, "T");
    GameObject& car = w.create("Car");
    car.add<SphereCollider>();
    car.add<Rigidbody>().is_kinematic = true;
    car.add<Probe>(&j, "C");
    w.run_frames(2);
    // Confirms that the contact is established before it is broken; an empty journal later on
    // would otherwise prove nothing.
    ASSERT_EQ(j.size(), 4u);  // enter and one stay on each side
    j.clear();

    c.leave(w, gate, car);
    w.step();
    // With deferred destruction the car is still there for step 3, so both sides get one more
    // stay. The journal is cleared afterwards so the silence check below is the same for all
    // cases.
    if (c.stays_for_the_frame) {
      EXPECT_EQ(j, (std::vector<std::string>{"T stay Car@3", "C stay Gate@3"}));
      j.clear();
    }
    w.run_frames(3);
    EXPECT_EQ(j, std::vector<std::string>{}) << "no exit and no stale stay for either side";

    // An empty std::function, made from the nullptr in the table, tests false, so the destroyed
    // cases skip the return.
    if (c.come_back) {
      c.come_back(gate, car);
      w.step();
      // The side that came back has a new registration id, so it is told second.
      const bool gate_returned = std::string(c.name).find("gate") != std::string::npos;
      // Step 7 follows from 2 steps inside, 1 after leaving and 3 silent ones. The order is chosen
      // by looking for "gate" in the case name, so a new case that brings the gate back needs that
      // word in its name.
      const std::vector<std::string> fresh = gate_returned
                                                 ? std::vector<std::string>{"C enter Gate@7", "T enter Car@7"}
                                                 : std::vector<std::string>{"T enter Car@7", "C enter Gate@7"};
      EXPECT_EQ(j, fresh) << "back in, a fresh enter";
    }
  }
}

TEST_F(PhysicsTest, HookDestroyingTheOtherSideKeepsItsComponentsFromHearingMore) {
  // The contact produces a hook for each side. The car's runs first and removes the water, so the
  // water's hook must be dropped, though the pair had already been found for that step.
  GameObject& car = ball("Car", Vector3(0.0f));  // registered first, so told first
  body(car).is_kinematic = true;
  Probe& driver = probe(car, "C");
  GameObject& water = box("Water", Vector3(0.0f), Vector3(4.0f), true);
  probe(water, "W");
  driver.on_enter = [this, &water](Collider&) { world.destroy_immediate(water); };

  // Two more steps show that the car hears no exit or stay for the destroyed water either.
  world.run_frames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"C enter Water@1"}));
}

// Two bodies enter one trigger in the same step. Hiding the trigger in the first hook stops its
// own second hook, but the bodies still hear about the meeting, since those enters were found
// before any hook ran.
TEST_F(PhysicsTest, TriggerThatHidesItselfHearsNoSecondBodyOfThatStep) {
  GameObject& meeting = box("Meeting", Vector3(0.0f), Vector3(4.0f), true);
  Probe& point = probe(meeting, "M");
  // Deactivates the object in the middle of event delivery, so delivery has to look at the
  // receiver again before each call instead of relying on what it saw when the step began.
  point.on_enter = [&meeting](Collider&) { meeting.set_active(false); };
  for (const char* name : {"Car", "Bike"}) {
    GameObject& o = ball(name, Vector3(0.0f));
    // Both bodies are kinematic, so the two balls in the same place neither push each other apart
    // nor report a solid hit.
    body(o).is_kinematic = true;
    probe(o, name);
  }
  world.run_frames(3);
  EXPECT_EQ(with_prefix(journal, "M "), (std::vector<std::string>{"M enter Car@1"}));
  EXPECT_EQ(count_containing(journal, "Bike enter Meeting"), 1u) << "the bike still hears the enter found in that step";
}

// The counterpart to leaving silently: both objects stay active, but the pair is no longer one
// that reports, so an exit is due.
TEST_F(PhysicsTest, PairsThatComeApartWhileBothStayReportExit) {
  GameObject& blast = box("Blast", Vector3(0.0f), Vector3(2.0f), true);
  probe(blast, "X");
  GameObject& car = ball("Car", Vector3(0.0f));
  body(car).is_kinematic = true;
  world.step();
  // Drops the enter of step 1, leaving the journal to show what step 2 reports.
  journal.clear();

  blast.get<BoxCollider>()->is_trigger = false;  // the blast turns solid: a kinematic car meets no solid
  world.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"X exit Car@2"}));
}

// Both copies carry the template's label and journal pointer, so they write the same line. Two
// lines and not three show that the template itself takes no part in the physics.
TEST_F(PhysicsTest, CopiesOfATemplateTriggerEachReport) {
  GameObject& ring = world.create_template("Ring");
  auto& shape = ring.add<BoxCollider>();
  shape.is_trigger = true;
  shape.size = Vector3(2.0f);
  ring.add<Probe>(&journal, "R");
  world.instantiate(ring, Vector3(0.0f), kIdentityRotation).set_name("Ring1");
  // Ring2 spans -0.5 to 1.5 on x, so the ball at the origin is inside both rings at step 1.
  world.instantiate(ring, Vector3(0.5f, 0.0f, 0.0f), kIdentityRotation).set_name("Ring2");
  GameObject& car = ball("Car", Vector3(0.0f));
  body(car).is_kinematic = true;

  world.step();
  EXPECT_EQ(journal, (std::vector<std::string>{"R enter Car@1", "R enter Car@1"}));
}

// ---- layers ------------------------------------------------------------------------------------

TEST_F(PhysicsTest, IgnoredLayerPairsNeverTouch) {
  // Layers are checked in two ways per case: through the hooks the gate receives and through
  // layers_collide, which must agree with them.
  struct Case {
    const char* name;
    int car_layer, gate_layer;
    std::function<void(Physics&)> setup;
    bool reports;
  };
  const Case cases[] = {
      {"ignored pair", 8, 9, [](Physics& p) { p.ignore_layer_collision(8, 9); }, false},
      {"ignored either way round", 8, 9, [](Physics& p) { p.ignore_layer_collision(9, 8); }, false},
      {"a layer ignoring itself", 8, 8, [](Physics& p) { p.ignore_layer_collision(8, 8); }, false},
      {"other layers unaffected", 8, 10, [](Physics& p) { p.ignore_layer_collision(8, 9); }, true},
      {"ignore lifted", 8, 9,
       [](Physics& p) {
         p.ignore_layer_collision(8, 9);
         p.ignore_layer_collision(8, 9, false);
       },
       true},
      {"out of range is refused", 8, 9, [](Physics& p) { p.ignore_layer_collision(8, 32); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> j;
    World w;
    w.time().set_real_frame_length(Time::kFixedStep);
    // The layer rules are set before any object exists, so they have to hold for colliders added
    // later.
    c.setup(w.physics());
    GameObject& gate = w.create("Gate");
    gate.set_layer(c.gate_layer);
    gate.add<BoxCollider>().is_trigger = true;
    gate.add<Probe>(&j, "T");
    GameObject& car = w.create("Car");
    car.set_layer(c.car_layer);
    car.add<SphereCollider>();
    car.add<Rigidbody>().is_kinematic = true;
    w.step();
    EXPECT_EQ(!j.empty(), c.reports);
    EXPECT_EQ(w.physics().layers_collide(c.car_layer, c.gate_layer), c.reports);
  }
}

// Both objects stay in the world, so ending the pair by a layer rule is reported with an exit,
// just like the trigger flag and unlike disabling. The car keeps the default layer 0.
TEST_F(PhysicsTest, IgnoringLayersWhileInsideEndsTheContactWithExit) {
  GameObject& gate = box("Gate", Vector3(0.0f), Vector3(2.0f), true);
  gate.set_layer(3);
  probe(gate, "T");
  GameObject& car = ball("Car", Vector3(0.0f));
  body(car).is_kinematic = true;
  world.step();
  world.physics().ignore_layer_collision(0, 3);
  world.run_frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"T enter Car@1", "T exit Car@2"}));
  EXPECT_FALSE(world.log().has("Layer numbers must be between 0 and 31"));
  // A number outside 0 to 31 is refused and logged. The check before this line shows that the
  // valid call made no such complaint.
  world.physics().ignore_layer_collision(-1, 3);
  EXPECT_TRUE(world.log().has("Layer numbers must be between 0 and 31"));
}

// ---- overlap query -----------------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapSphereFindsCollidersTouchingIt) {
  // No step runs before the queries, so they must see colliders that were only just created and
  // moved. Near reaches in to 0.7 from the origin, within the probe of radius 1; Far stops at 2.5.
  ball("Near", Vector3(1.2f, 0.0f, 0.0f));
  ball("Far", Vector3(3.0f, 0.0f, 0.0f));
  // Its bounding box reaches the probe, the rotated box itself stays 0.5 away.
  GameObject& turned = box("Turned", Vector3(1.7678f, 0.0f, 1.7678f), Vector3(2.0f), false);
  // Turned by 45 degrees, the box shows a flat face to the origin. Its centre is 2.5 away and its
  // half size is 1, so the face is at 1.5, while its bounding box comes as close as 0.5.
  turned.transform().set_euler_angles(Vector3(0.0f, 45.0f, 0.0f));
  // A stretched sphere grows with its largest scale axis: radius 1.5.
  ball("Stretched", Vector3(0.0f, 0.0f, -2.2f)).transform().set_local_scale(Vector3(1.0f, 3.0f, 1.0f));
  // Its lower face is at 1.4 - 0.5 = 0.9, inside the probe. Unlike rays, an overlap query reports
  // triggers too.
  box("Trigger", Vector3(0.0f, 1.4f, 0.0f), Vector3(1.0f), true);
  ball("Disabled", Vector3(0.0f)).get<SphereCollider>()->set_enabled(false);
  ball("Inactive", Vector3(0.0f)).set_active(false);
  ball("Layer5", Vector3(0.0f)).set_layer(5);
  GameObject& rig = world.create("Rig");  // a child collider under a moved, scaled parent
  rig.transform().set_position(Vector3(0.0f, -4.0f, 0.0f));
  rig.transform().set_local_scale(Vector3(2.0f));
  GameObject& child = ball("Child", Vector3(0.0f), 0.5f);
  // With false the child keeps its local values instead of its place in the world, so the parent's
  // move and scale then apply to it: 1.2 * 2 - 4 = -1.6, and the radius 0.5 becomes 1.
  child.set_parent(&rig, false);
  child.transform().set_local_position(Vector3(0.0f, 1.2f, 0.0f));  // world y -1.6, radius 1

  const auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (const Collider* c : found) out.push_back(c->game_object().name());
    return out;
  };
  Physics& physics = world.physics();
  // The result is compared in order: the colliders come back in the order they were created.
  EXPECT_EQ(names(physics.overlap_sphere(Vector3(0.0f), 1.0f)),
            (std::vector<std::string>{"Near", "Stretched", "Trigger", "Layer5", "Child"}));
  // Bit n of the mask stands for layer n, and a set bit lets the layer through. Here all but layer
  // 5 pass.
  EXPECT_EQ(names(physics.overlap_sphere(Vector3(0.0f), 1.0f, ~(1u << 5))),
            (std::vector<std::string>{"Near", "Stretched", "Trigger", "Child"}));
  EXPECT_EQ(names(physics.overlap_sphere(Vector3(0.0f), 1.0f, 1u << 5)), (std::vector<std::string>{"Layer5"}));
  // The five from before plus Turned, whose face at 1.5 now lies within reach. Far, at 2.5, is
  // still outside.
  EXPECT_EQ(names(physics.overlap_sphere(Vector3(0.0f), 2.0f)).size(), 6u) << "a larger probe reaches Turned";
  // A radius that is not a number or is negative gives an empty result, not an error.
  EXPECT_TRUE(physics.overlap_sphere(Vector3(0.0f), std::nanf("")).empty());
  EXPECT_TRUE(physics.overlap_sphere(Vector3(0.0f), -1.0f).empty());
}

// ---- bodies and forces -------------------------------------------------------------------------

TEST_F(PhysicsTest, ExplosionPushesAwayWeakerWithDistance) {
  // Force 100 from the origin, reach 10, on a 2 kg body: over one 0.02 s step the velocity
  // gained is 100 * (1 - distance / 10) / 2 * 0.02 along the push direction.
  struct Case {
    const char* name;
    Vector3 at;
    float upward;
    Vector3 expected_velocity;
  };
  // The component of a unit vector at 45 degrees. In the upward case the centre is treated as 5
  // lower, so the push runs along (5, 5, 0), while its strength still follows the real distance of
  // 5: 100 * 0.5 / 2 * 0.02 = 0.5, shared between x and y.
  const float root_half = std::sqrt(0.5f);
  const Case cases[] = {
      {"half way", {5, 0, 0}, 0.0f, {0.5f, 0, 0}},
      {"a quarter of the way, behind", {0, 0, -2.5f}, 0.0f, {0, 0, -0.75f}},
      {"outside the reach", {10.5f, 0, 0}, 0.0f, {0, 0, 0}},
      {"upward modifier lowers the apparent centre", {5, 0, 0}, 5.0f, {0.5f * root_half, 0.5f * root_half, 0}},
      {"on the centre is thrown up at full force", {0, 0, 0}, 0.0f, {0, 1.0f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> j;
    World w;
    w.time().set_real_frame_length(Time::kFixedStep);
    GameObject& o = w.create("Crate");
    o.transform().set_position(c.at);
    auto& rb = o.add<Rigidbody>();
    rb.use_gravity = false;
    rb.mass = 2.0f;
    // The body has no collider, so distance is measured to the body itself. The force is collected
    // here and turns into velocity in the next step.
    rb.add_explosion_force(100.0f, Vector3(0.0f), 10.0f, c.upward);
    w.step();
    EXPECT_NEAR(rb.velocity.x, c.expected_velocity.x, 1e-4f);
    EXPECT_NEAR(rb.velocity.y, c.expected_velocity.y, 1e-4f);
    EXPECT_NEAR(rb.velocity.z, c.expected_velocity.z, 1e-4f);
  }
}

TEST_F(PhysicsTest, ExplosionOverAnOverlapQueryMovesOnlyBodiesInReach) {
  // Distances 2 and 4 lie inside the reach of 5. The crate at 9 begins at 8.5, so the query does
  // not return it and it gets no force at all.
  std::vector<Rigidbody*> bodies;
  for (float x : {2.0f, 4.0f, 9.0f}) {
    GameObject& o = ball("Crate" + std::to_string(static_cast<int>(x)), Vector3(x, 0.0f, 0.0f));
    bodies.push_back(&body(o));
  }
  GameObject& parked = ball("Parked", Vector3(-2.0f, 0.0f, 0.0f));
  body(parked).is_kinematic = true;

  // The loop goes over colliders, not bodies, so a body with several colliders in reach would be
  // pushed once for each. Here each body has a single one.
  for (Collider* c : world.physics().overlap_sphere(Vector3(0.0f), 5.0f))
    if (Rigidbody* rb = c->attached_rigidbody()) rb->add_explosion_force(200.0f, Vector3(0.0f), 5.0f, 3.0f);
  world.step();

  // The strength falls from 1 - 2/5 = 0.6 to 1 - 4/5 = 0.2. That outweighs the steeper lift on the
  // nearer crate, so it is also the faster one along x.
  EXPECT_GT(bodies[0]->velocity.x, bodies[1]->velocity.x);
  EXPECT_GT(bodies[1]->velocity.x, 0.0f);
  EXPECT_GT(bodies[0]->velocity.y, 0.0f) << "the upward modifier lifts";
  EXPECT_EQ(bodies[2]->velocity, Vector3(0.0f)) << "out of the query's reach";
  EXPECT_EQ(parked.transform().position(), Vector3(-2.0f, 0.0f, 0.0f)) << "a kinematic body ignores forces";
  EXPECT_EQ(parked.get<Rigidbody>()->velocity, Vector3(0.0f));
}

// Drag takes its fraction of the velocity each second, from the body's first step on (the
// default angular drag included).
TEST_F(PhysicsTest, DragSlowsBodiesByItsFractionPerSecond) {
  // Drag multiplies the velocity by 1 - drag * step in each step: 10 * 0.98^50 is about 3.64.
  // Continuous decay would give 3.68, which the tolerance of 0.01 rejects.
  GameObject& sliding = world.create("Sliding");
  Rigidbody& slowed = body(sliding, Vector3(10.0f, 0.0f, 0.0f));
  slowed.drag = 1.0f;
  GameObject& spinning = world.create("Spinning");
  Rigidbody& spun = body(spinning);
  spun.angular_velocity = Vector3(0.0f, 2.0f, 0.0f);  // default angular drag 0.05
  world.run_frames(50);  // one second of 0.02 s steps
  EXPECT_NEAR(slowed.velocity.x, 10.0f * std::pow(1.0f - 0.02f, 50.0f), 0.01f);
  EXPECT_NEAR(spun.angular_velocity.y, 2.0f * std::pow(1.0f - 0.05f * 0.02f, 50.0f), 1e-3f);
}

// The game's grenade: the bodies an overlap sphere finds get an explosion force and are thrown
// about; what rests beyond the radius does not move.
TEST_F(PhysicsTest, ExplosionThrowsBodiesWithinItsRadiusAndNotThoseBeyond) {
  GameObject& ground = box("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(100.0f, 1.0f, 100.0f), false);
  (void)ground;
  // Three crates stand within the radius of 6 and two beyond it, on both sides of the blast, so
  // the direction of the push is tested as well as its reach.
  std::vector<GameObject*> crates;
  for (float x : {2.0f, -3.0f, 5.0f, 9.0f, -12.0f}) {
    GameObject& o = box("Crate", Vector3(x, 0.5f, 0.0f), Vector3(1.0f), false);
    body(o, Vector3(0.0f), true);
    crates.push_back(&o);
  }
  // Lets the crates settle first, so that movement measured after the blast is not left over from
  // landing.
  world.run_frames(30);
  std::vector<Vector3> before;
  for (GameObject* c : crates) before.push_back(c->transform().position());

  const Vector3 blast(0.0f, 0.0f, 0.0f);
  const float radius = 6.0f;
  // The sphere is centred on the ground's surface, so the ground is found too. It has no body, and
  // the null check passes over it.
  for (Collider* c : world.physics().overlap_sphere(blast, radius))
    if (Rigidbody* rb = c->attached_rigidbody()) rb->add_explosion_force(30.0f, blast, radius, 1.0f, ForceMode::Impulse);
  // A fifth of a second: long enough to see the crates move, short enough that those thrown up are
  // still above where they stood.
  world.run_frames(10);

  for (std::size_t i = 0; i < crates.size(); ++i) {
    SCOPED_TRACE(before[i].x);
    const Vector3 moved = crates[i]->transform().position() - before[i];
    if (std::abs(before[i].x) < radius) {
      EXPECT_GT(moved.y, 0.05f) << "thrown up";
      // The product is positive when a crate moved towards the side it already stood on, so one
      // check covers crates left and right of the blast.
      EXPECT_GT(moved.x * before[i].x, 0.1f) << "and away from the blast";
    } else {
      EXPECT_NEAR(glm::length(moved), 0.0f, 1e-3f) << "beyond the radius";
    }
  }
}

// A breakable prop: its pieces hang as kinematic bodies until the prop breaks, then each
// falls and comes to rest on the ground.
TEST_F(PhysicsTest, KinematicPropWhosePiecesBecomeDynamicFallsApartOntoTheGround) {
  box("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f), false);
  // The fence has no body of its own. If it had one, the pieces could not be told apart from parts
  // of it so simply; here each piece is its own body under a plain parent.
  GameObject& prop = world.create("Fence");
  prop.transform().set_position(Vector3(0.0f, 3.0f, 0.0f));
  std::vector<Rigidbody*> pieces;
  for (int i = 0; i < 4; ++i) {
    GameObject& piece = world.create("Piece", &prop);
    piece.transform().set_local_position(Vector3(1.5f * static_cast<float>(i), 0.0f, 0.0f));
    // The pieces are tilted by 0, 20, 40 and 60 degrees, so most of them land on an edge and have
    // to tip over before they lie flat.
    piece.transform().set_local_euler_angles(Vector3(0.0f, 0.0f, 20.0f * static_cast<float>(i)));
    piece.add<BoxCollider>();
    auto& rb = piece.add<Rigidbody>();
    rb.is_kinematic = true;
    pieces.push_back(&rb);
  }
  world.run_frames(50);
  for (Rigidbody* rb : pieces) EXPECT_NEAR(rb->transform().position().y, 3.0f, 1e-5f) << "hanging while kinematic";

  // A change of the flag on the existing bodies is all it takes; the pieces stay children of the
  // fence while they fall.
  for (Rigidbody* rb : pieces) rb->is_kinematic = false;
  world.run_frames(250);
  for (Rigidbody* rb : pieces) {
    const Vector3 at = rb->transform().position();
    EXPECT_NEAR(at.y, 0.5f, 0.05f) << "resting on the ground";
    EXPECT_NEAR(glm::length(rb->velocity), 0.0f, 0.02f);
    const Transform& t = rb->transform();
    // A box lying on a face has one of its own axes vertical, whichever face that is, so the
    // largest of the three y components is near 1. The limit of 0.99 allows a tilt of about 8
    // degrees.
    EXPECT_GT(std::max({std::abs(t.right().y), std::abs(t.up().y), std::abs(t.forward().y)}), 0.99f)
        << "settled on a face";
  }
}

// Guards against results that depend on memory addresses, leftover state or the order of unordered
// containers: two worlds built alike must end alike.
TEST_F(PhysicsTest, SameDropTwiceGivesTheSamePosesToTheBit) {
  const auto drop = [] {
    World w;
    w.time().set_real_frame_length(Time::kFixedStep);
    GameObject& g = w.create("Ground");
    g.add<MeshCollider>().mesh = MeshCollider::plane(50.0f, 50.0f);
    std::vector<GameObject*> pile;
    for (int i = 0; i < 20; ++i) {
      GameObject& o = w.create("Crate");
      const float f = static_cast<float>(i);
      // The crates start 1.1 apart in height with small sideways offsets, so they hit one another
      // on the way down and the pile involves many contacts at once.
      o.transform().set_position(Vector3(std::sin(f) * 0.8f, 1.0f + 1.1f * f, std::cos(f * 1.3f) * 0.8f));
      o.transform().set_euler_angles(Vector3(f * 17.0f, f * 31.0f, 0.0f));
      if (i % 2) {
        o.add<BoxCollider>();
      } else {
        o.add<SphereCollider>();
      }
      o.add<Rigidbody>().mass = 1.0f + f * 0.1f;
      pile.push_back(&o);
    }
    w.run_frames(150);
    std::vector<float> state;
    for (GameObject* o : pile) {
      const Vector3 p = o->transform().position();
      const Quaternion q = o->transform().rotation();
      // Seven floats per object, position and rotation, for 20 objects: 140 values to compare.
      state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return state;
  };
  const std::vector<float> first = drop();
  const std::vector<float> second = drop();
  // Has to hold before the memory comparison, which reads first.size() floats from both vectors.
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes, not values: ==, for instance, would take 0.0 and -0.0 as equal.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

// None of these bodies has a collider, so what is seen is the integration of velocity and gravity
// alone.
TEST_F(PhysicsTest, StepMovesOnlyNonKinematicBodies) {
  GameObject& dropped = world.create("Dropped");
  Rigidbody& falling = body(dropped, Vector3(0.0f), true);
  GameObject& held = world.create("Held");
  Rigidbody& frozen = body(held, Vector3(5.0f, 0.0f, 0.0f), true);
  // Velocity and gravity are set as on a falling body; the kinematic flag must keep both from
  // moving it.
  frozen.is_kinematic = true;
  GameObject& floating = world.create("Floating");
  Rigidbody& drifting = body(floating, Vector3(1.0f, 0.0f, 0.0f));
  // Switched off because the default angular drag would slow the spin and leave it short of 90
  // degrees after one second.
  drifting.angular_drag = 0.0f;
  drifting.angular_velocity = Vector3(0.0f, 0.5f * 3.14159265f, 0.0f);  // a quarter turn a second
  GameObject& weightless = world.create("Weightless");
  Rigidbody& massless = body(weightless);
  massless.mass = 0.0f;
  massless.add_force(Vector3(1.0f, 0.0f, 0.0f));

  world.run_frames(50);  // one second
  EXPECT_NEAR(falling.velocity.y, -9.81f, 1e-3f);
  // Stepping differs a little from the exact 4.905 m: adding gravity before moving gives 9.81 *
  // 0.0004 * 1275, about 5.0. The tolerance of 0.15 covers that.
  EXPECT_NEAR(dropped.transform().position().y, -0.5f * 9.81f, 0.15f);
  EXPECT_EQ(held.transform().position(), Vector3(0.0f));
  EXPECT_NEAR(floating.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(floating.transform().euler_angles().y, 90.0f, 0.01f);
  EXPECT_TRUE(std::isfinite(massless.velocity.x)) << "a zero mass must not turn a force into infinity";
  EXPECT_TRUE(std::isfinite(weightless.transform().position().x));
}

TEST_F(PhysicsTest, RaycastFindsTheNearestSolidAlongTheRay) {
  box("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f), false);
  // The first ray starts at y = 10 and goes straight through this box, between y = 5 and 1, before
  // it reaches the ground.
  box("Mist", Vector3(0.0f, 3.0f, 0.0f), Vector3(4.0f), true);  // a trigger: rays pass through
  GameObject& car = world.create("Car");
  car.transform().set_position(Vector3(5.0f, 1.0f, 0.0f));
  car.add<Rigidbody>().is_kinematic = true;
  GameObject& roof = box("Roof", Vector3(0.0f), Vector3(2.0f, 0.2f, 2.0f), false);
  roof.set_parent(&car, false);
  // The car at height 1 plus the local 1 puts the roof's centre at 2, and half its thickness puts
  // its top at 2.1, the height the second ray must hit.
  roof.transform().set_local_position(Vector3(0.0f, 1.0f, 0.0f));
  box("Sign", Vector3(-5.0f, 1.0f, 0.0f), Vector3(1.0f), false).set_layer(7);

  Physics& physics = world.physics();
  // Used again for each cast, so the values read after a cast are those of the latest one that
  // hit.
  RaycastHit hit;
  ASSERT_TRUE(physics.raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 20.0f, &hit));
  EXPECT_EQ(hit.collider->game_object().name(), "Ground");
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);

  // The direction has length 2. It gives the direction alone, and the point hit is still on the
  // roof's top at 2.1.
  ASSERT_TRUE(physics.raycast(Vector3(5.0f, 10.0f, 0.0f), Vector3(0.0f, -2.0f, 0.0f), 20.0f, &hit));
  EXPECT_EQ(&hit.collider->game_object(), &roof) << "a body's own collider, not the body";
  EXPECT_EQ(hit.rigidbody, car.get<Rigidbody>());
  EXPECT_NEAR(hit.point.y, 2.1f, 1e-3f);

  // The ray ends at y = 5, above the ground at 0. It is called without a hit argument, which may
  // be left out when only yes or no is wanted.
  EXPECT_FALSE(physics.raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 5.0f)) << "too short";
  EXPECT_TRUE(physics.raycast(Vector3(-5.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 20.0f, &hit));
  EXPECT_EQ(hit.collider->game_object().name(), "Sign");
  // Bit 7 is cleared, so the sign is passed over and the ray goes on to what lies below it.
  ASSERT_TRUE(physics.raycast(Vector3(-5.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 20.0f, &hit, ~(1u << 7)));
  EXPECT_EQ(hit.collider->game_object().name(), "Ground") << "the sign's layer is masked out";
  // A direction that is not a number, or has no length, finds nothing instead of hitting something
  // at random.
  EXPECT_FALSE(physics.raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(std::nanf(""), -1.0f, 0.0f), 20.0f));
  EXPECT_FALSE(physics.raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f), 20.0f));
}

// Colliders join and leave the body they move with as components and bodies come and go.
TEST_F(PhysicsTest, CollidersFollowTheBodiesTheyBelongTo) {
  box("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f), false);
  // A static crate that gets a body falls; its body taken away, it stays where it is.
  GameObject& crate = box("Crate", Vector3(0.0f, 3.0f, 0.0f), Vector3(1.0f), false);
  // Without a body the crate hangs in the air, since a lone collider is static.
  world.run_frames(10);
  EXPECT_EQ(crate.transform().position().y, 3.0f);
  Rigidbody& rb = crate.add<Rigidbody>();
  world.run_frames(20);
  const float falling = crate.transform().position().y;
  EXPECT_LT(falling, 2.5f);
  // Disabling the body hands its collider back to the static ones at the place it had reached. The
  // exact comparison after 20 steps shows that neither gravity nor old speed acts any longer.
  rb.set_enabled(false);
  world.run_frames(20);
  EXPECT_EQ(crate.transform().position().y, falling) << "static again";

  // A two-part body loses one part: it rests on the other, lower.
  GameObject& cart = world.create("Cart");
  cart.transform().set_position(Vector3(10.0f, 2.0f, 0.0f));
  cart.add<Rigidbody>();
  GameObject& top = box("Top", Vector3(0.0f), Vector3(2.0f, 1.0f, 2.0f), false);
  top.set_parent(&cart, false);
  GameObject& legs = box("Legs", Vector3(0.0f), Vector3(2.0f, 1.0f, 2.0f), false);
  legs.set_parent(&cart, false);
  // The legs' underside is 1.5 below the cart's origin and the top's is 0.5 below it. Those are
  // the two resting heights, before and after the legs are switched off.
  legs.transform().set_local_position(Vector3(0.0f, -1.0f, 0.0f));
  world.run_frames(100);
  EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.03f) << "on its legs";
  legs.set_active(false);
  world.run_frames(100);
  EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.03f) << "on its top, once the legs are gone";
}

// Follows one car through a sequence, so each part starts from the state the last one left:
// standing, driving straight, turning, braking.
TEST_F(PhysicsTest, WheelSetHoldsItsBodyUpDrivesBrakesAndSteers) {
  GameObject& ground = box("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(200.0f, 1.0f, 200.0f), false);
  GameObject& car = box("Car", Vector3(0.0f, 1.0f, 0.0f), Vector3(2.0f, 1.0f, 4.0f), false);
  Rigidbody& rb = body(car, Vector3(0.0f), true);
  probe(car, "C");
  auto& wheels = car.add<WheelSet>();
  // The nesting fixes the wheel numbers: 0 is left front, 1 left rear, 2 right front and 3 right
  // rear, with +z as forward. The steering below relies on 0 and 2 being the front pair.
  for (float x : {-0.8f, 0.8f})
    for (float z : {1.5f, -1.5f}) {
      WheelSettings w;
      w.position = Vector3(x, -0.3f, z);
      wheels.wheels.push_back(w);
    }
  world.run_frames(100);
  EXPECT_EQ(wheels.grounded_count(), 4u);
  EXPECT_EQ(wheels.state(0).ground, ground.get<BoxCollider>());
  EXPECT_NEAR(wheels.state(0).contact_normal.y, 1.0f, 1e-3f);
  // The probe on the car would have recorded a hit if its box had come down on the ground.
  EXPECT_TRUE(journal.empty()) << "held off the ground by its springs";
  EXPECT_NEAR(glm::length(rb.velocity), 0.0f, 0.01f);

  // Two on each of four wheels makes 8 in all; on 1 kg for the 50 steps of one second that gives
  // about 8 m/s along z.
  for (std::size_t i = 0; i < 4; ++i) wheels.set_drive(i, 2.0f);  // 8 N on 1 kg
  world.run_frames(50);
  EXPECT_NEAR(rb.velocity.z, 8.0f, 0.5f);
  EXPECT_NEAR(car.transform().position().x, 0.0f, 1e-3f);

  for (std::size_t i : {0u, 2u}) wheels.set_steer(i, 15.0f);  // the front wheels, to the right
  world.run_frames(50);
  EXPECT_GT(car.transform().position().x, 0.5f) << "turned right";
  EXPECT_GT(car.transform().euler_angles().y, 10.0f);

  for (std::size_t i = 0; i < 4; ++i) {
    // The drive is taken off before braking, as a wheel keeps the value it was last given. The
    // steering stays turned, which does not matter for coming to a stop.
    wheels.set_drive(i, 0.0f);
    wheels.set_brake(i, 5.0f);
  }
  world.run_frames(100);
  EXPECT_NEAR(glm::length(rb.velocity), 0.0f, 0.02f) << "braked to a stand";
  EXPECT_EQ(wheels.state(7).grounded, false) << "a wheel that does not exist reads as off the ground";
}

// The floor lies far below, with its top at -10, so that falling through the rejected mesh leads
// to a definite place: a ball's or box's half size above it, at -9.5.
TEST_F(PhysicsTest, MeshesThatCannotBeGroundAreLeftOutWithAWarning) {
  box("Floor", Vector3(0.0f, -10.5f, 0.0f), Vector3(40.0f, 1.0f, 40.0f), false);
  // A mesh whose triangles point past its vertices holds nothing up.
  auto broken = std::make_shared<TriangleMesh>(*MeshCollider::plane(20.0f, 20.0f));
  // The mesh was copied first, so the bad index is in this copy and not in what plane returned.
  // One bad index takes the whole mesh out.
  broken->indices.back() = 99;
  world.create("Broken").add<MeshCollider>().mesh = broken;
  GameObject& ball_above = ball("Ball", Vector3(0.0f, 2.0f, 0.0f));
  body(ball_above, Vector3(0.0f), true);
  // A mesh under a moving body is left out of it; the body goes on with its box.
  GameObject& cart = box("Cart", Vector3(5.0f, 2.0f, 0.0f), Vector3(1.0f), false);
  body(cart, Vector3(0.0f), true);
  GameObject& deck = world.create("Deck", &cart);
  // The deck belongs to the cart's body through its parent. Were it accepted, a sheet 30 wide
  // would move with the cart; left out, the cart's own box decides where it rests.
  deck.add<MeshCollider>().mesh = MeshCollider::plane(30.0f, 30.0f);
  // Three seconds; the fall of about 11.5 m takes roughly half of that and the rest is for
  // settling.
  world.run_frames(150);
  EXPECT_TRUE(world.log().contains("a mesh index past its vertices"));
  EXPECT_TRUE(world.log().contains("MeshCollider 'Deck'"));
  EXPECT_NEAR(ball_above.transform().position().y, -9.5f, 0.02f) << "fell through to the floor";
  EXPECT_NEAR(cart.transform().position().y, -9.5f, 0.02f) << "the body fell on its box alone";
}

TEST_F(PhysicsTest, ARestingBodySleepsUntilSomethingWakesIt) {
  box("Ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f), false);
  GameObject& crate = box("Crate", Vector3(0.0f, 0.5f, 0.0f), Vector3(1.0f), false);
  Rigidbody& rb = body(crate, Vector3(0.0f), true);
  world.run_frames(200);
  EXPECT_TRUE(rb.is_sleeping());
  // A force applied to a sleeping body must wake it, or it would be lost: 500 over 0.02 s on a
  // light crate is far more than friction takes away in a step.
  rb.add_force(Vector3(0.0f, 0.0f, 500.0f));
  world.step();
  EXPECT_FALSE(rb.is_sleeping());
  EXPECT_GT(rb.velocity.z, 1.0f) << "a force wakes it";
  world.run_frames(200);
  EXPECT_TRUE(rb.is_sleeping());
  // The push has slid the crate along z, so the second one is dropped over where it lies now.
  GameObject& dropped = box("Dropped", Vector3(0.0f, 3.0f, crate.transform().position().z), Vector3(1.0f), false);
  body(dropped, Vector3(0.0f), true);
  const Vector3 rested = crate.transform().position();
  // The drop of 1.5 m takes about 0.55 s of these 0.8 s, so the check comes soon after the
  // landing, before the two have had long to fall asleep.
  world.run_frames(40);
  EXPECT_FALSE(rb.is_sleeping()) << "woken by a body landing on it";
  EXPECT_NEAR(dropped.transform().position().y, rested.y + 1.0f, 0.05f) << "and holds it up";
}

// Values that are not numbers never reach the simulation: each is dropped with a warning, the
// body or collider keeps what it had, and the rest of the world goes on exactly as before.
TEST_F(PhysicsTest, NonFiniteValuesAreDroppedWithAWarning) {
  // Both sorts of bad value are used across the table, since a check for one of them alone would
  // let the other through.
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::function<void(World&, GameObject& crate)> spoil;
  };
  const Case cases[] = {
      {"velocity", [&](World&, GameObject& o) { o.get<Rigidbody>()->velocity = Vector3(nan, 0.0f, 0.0f); }},
      {"angular velocity", [&](World&, GameObject& o) { o.get<Rigidbody>()->angular_velocity.y = inf; }},
      {"force", [&](World&, GameObject& o) { o.get<Rigidbody>()->add_force(Vector3(0.0f, inf, 0.0f)); }},
      {"torque", [&](World&, GameObject& o) { o.get<Rigidbody>()->add_torque(Vector3(nan)); }},
      {"explosion", [&](World&, GameObject& o) { o.get<Rigidbody>()->add_explosion_force(nan, Vector3(0.0f), 5.0f); }},
      {"mass", [&](World&, GameObject& o) { o.get<Rigidbody>()->mass = nan; }},
      {"drag", [&](World&, GameObject& o) { o.get<Rigidbody>()->drag = inf; }},
      {"box size",
       [&](World&, GameObject& o) {
         BoxCollider& box = *o.get<BoxCollider>();
         // Only x is bad, yet the collider field is written as a whole vector; the other two parts
         // are read back from the field to stay as they were.
         box.size = Vector3(nan, box.size->y, box.size->z);
       }},
      {"pose", [&](World&, GameObject& o) { o.transform().set_position(Vector3(nan, 0.0f, 0.0f)); }},
      {"scale", [&](World&, GameObject& o) { o.transform().set_local_scale(Vector3(inf)); }},
      {"gravity", [&](World& w, GameObject&) { w.physics().gravity = Vector3(0.0f, nan, 0.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> j;
    World w;
    w.time().set_real_frame_length(Time::kFixedStep);
    GameObject& gate = w.create("Gate");
    auto& shape = gate.add<BoxCollider>();
    shape.size = Vector3(2.0f);
    shape.is_trigger = true;
    gate.add<Probe>(&j, "T");
    GameObject& ground = w.create("Ground");
    ground.transform().set_position(Vector3(20.0f, -0.5f, 0.0f));
    ground.add<BoxCollider>().size = Vector3(10.0f, 1.0f, 10.0f);
    // The crate is the object being spoiled. It stands 20 away from the gate, so nothing but the
    // simulation as a whole links it to the car's run.
    GameObject& crate = w.create("Crate");  // resting on the ground, away from the gate
    crate.transform().set_position(Vector3(20.0f, 0.5f, 0.0f));
    crate.add<BoxCollider>();
    crate.add<Rigidbody>();
    GameObject& car = w.create("Car");
    car.transform().set_position(Vector3(-3.0f, 0.0f, 0.0f));
    car.add<SphereCollider>();
    auto& rb = car.add<Rigidbody>();
    rb.use_gravity = false;
    rb.velocity = Vector3(10.0f, 0.0f, 0.0f);
    // Gives the crate five ordinary steps, so there is a last good value to fall back on when the
    // bad one is dropped.
    w.run_frames(5);

    c.spoil(w, crate);
    w.run_frames(45);
    EXPECT_TRUE(w.log().contains("non-finite")) << "the value is reported";
    // The same steps, 9 and 24, as in the undisturbed drive through a gate of this size at this
    // speed. A bad value that reached the solver would shift them or lose them.
    EXPECT_EQ(with_prefix(j, "T enter"), (std::vector<std::string>{"T enter Car@9"}));
    EXPECT_EQ(with_prefix(j, "T exit"), (std::vector<std::string>{"T exit Car@24"}));
    const Vector3 at = crate.transform().position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    const Vector3 v = crate.get<Rigidbody>()->velocity;
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_NEAR(at.y, 0.5f, 0.05f) << "still resting on the ground";
  }
}

}  // namespace

namespace {

// Static colliders that stayed as they were are not read in full each step; a write to any
// of what shapes or places them must still reach the physics at the next step.
TEST(PhysicsResting, AWriteToAStaticColliderThatHasRestedIsPickedUp) {
  // Each row probes a point that is empty before the write and inside the collider after it. A
  // resized box of 10 reaches 5 from its centre, for instance, so it covers x = 4.
  struct Case {
    const char* name;
    bool sphere;
    std::function<void(GameObject&)> write;
    Vector3 now_at;  // a point inside the collider only after the write
  };
  const std::vector<Case> cases = {
      {"moved", false, [](GameObject& o) { o.transform().set_position(Vector3(10.0f, 0.0f, 0.0f)); }, Vector3(10.0f, 0.0f, 0.0f)},
      {"scaled", false, [](GameObject& o) { o.transform().set_local_scale(Vector3(10.0f)); }, Vector3(4.0f, 0.0f, 0.0f)},
      {"resized", false, [](GameObject& o) { o.get<BoxCollider>()->size = Vector3(10.0f, 1.0f, 1.0f); }, Vector3(4.0f, 0.0f, 0.0f)},
      {"centre moved", false, [](GameObject& o) { o.get<BoxCollider>()->center = Vector3(10.0f, 0.0f, 0.0f); }, Vector3(10.0f, 0.0f, 0.0f)},
      {"radius grown", true, [](GameObject& o) { o.get<SphereCollider>()->radius = 5.0f; }, Vector3(4.0f, 0.0f, 0.0f)},
      {"put under a moved parent", false,
       [](GameObject& o) {
         // The wall's own local values are not written here. Its place in the world changes
         // through the new parent alone, and that too has to be noticed.
         GameObject& parent = o.world().create("Parent");
         parent.transform().set_position(Vector3(10.0f, 0.0f, 0.0f));
         o.set_parent(&parent, false);
       },
       Vector3(10.0f, 0.0f, 0.0f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject& wall = world.create("Wall");
    if (c.sphere) {
      wall.add<SphereCollider>().radius = 0.5f;
    } else {
      wall.add<BoxCollider>();
    }
    // A second collider at the origin that nobody writes. It stays clear of the probed points, so
    // the query must return the wall and nothing else.
    world.create("Other").add<BoxCollider>();
    world.run_frames(10);  // long enough to rest
    // Rules out a point that was covered from the start, which would make the check after the
    // write pass for nothing.
    ASSERT_TRUE(world.physics().overlap_sphere(c.now_at, 0.1f).empty());

    c.write(wall);
    world.run_frames(1);
    const auto found = world.physics().overlap_sphere(c.now_at, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->game_object(), &wall);
  }
}

// Layer and trigger flag leave the shape and place as they were, so this covers the writes that a
// comparison of poses and sizes would miss.
TEST(PhysicsResting, ALayerOrTriggerWrittenOnARestingColliderIsPickedUp) {
  World world;
  world.time().set_real_frame_length(Time::kFixedStep);
  GameObject& gate = world.create("Gate");
  gate.add<BoxCollider>().size = Vector3(4.0f);
  world.run_frames(10);
  // The mask lets layer 3 alone through. The gate lies at the probed point but is still on its
  // first layer, so nothing is found.
  EXPECT_EQ(world.physics().overlap_sphere(Vector3(0.0f), 0.1f, 1u << 3).size(), 0u);
  gate.set_layer(3);
  world.run_frames(1);
  EXPECT_EQ(world.physics().overlap_sphere(Vector3(0.0f), 0.1f, 1u << 3).size(), 1u);

  // Turned into a trigger after resting: a ball rolling through it now hears it.
  std::vector<std::string> journal;
  gate.add<Probe>(&journal, "G");
  gate.get<BoxCollider>()->is_trigger = true;
  world.run_frames(1);  // taken while nothing else changes
  GameObject& ball = world.create("Ball");
  // The ball's edge starts at -3.5 and the gate's face is at -2. At 0.2 a step it is past the face
  // after step 8, so the enter comes in the ninth of the ten steps run.
  ball.transform().set_position(Vector3(-4.0f, 0.0f, 0.0f));
  ball.add<SphereCollider>().radius = 0.5f;
  auto& b = ball.add<Rigidbody>();
  b.use_gravity = false;
  b.velocity = Vector3(10.0f, 0.0f, 0.0f);
  world.run_frames(10);
  EXPECT_EQ(count_containing(journal, "G enter Ball"), 1u);
}

// ---- the write notice ------------------------------------------------------------------------

// A world with one step a frame, long enough settled that nothing is left to sync.
struct SettledWorld {
  SettledWorld() { world.time().set_real_frame_length(Time::kFixedStep); }
  // Returns nothing because GoogleTest's ASSERT macros need a void function. Tests call it after
  // building the scene, so that a count of one after the next write can come from that write
  // alone.
  void settle() {
    world.run_frames(10);
    ASSERT_EQ(world.physics().colliders_synced(), 0u) << "nothing was written";
  }
  World world;
};

// A field written on any kind of collider reaches the simulation at the next step: the step
// syncs exactly that collider, and the simulation then has the new shape.
TEST(PhysicsWriteNotice, AWrittenColliderFieldReachesTheSimulationAtTheNextStep) {
  // Fields are written both directly and by name through Target, for colliders that are static, on
  // a body, or on a child of a body. All of these paths must give notice.
  struct Case {
    const char* name;
    // Builds the collider under test at the origin and returns its object; the written
    // collider is the first on it.
    std::function<GameObject&(World&)> build;
    std::function<void(GameObject&)> write;
    Vector3 now_at;  // a point inside the collider only after the write
  };
  // The return type is spelled out because a lambda would otherwise return the object by value
  // instead of a reference to it.
  const auto statics = [](World& w) -> GameObject& {
    GameObject& o = w.create("Wall");
    o.add<BoxCollider>();
    return o;
  };
  // Without gravity the body stays at the origin, so the probed point does not depend on how many
  // steps were run.
  const auto on_body = [](World& w) -> GameObject& {
    GameObject& o = w.create("Ball");
    o.add<SphereCollider>().radius = 0.5f;
    o.add<Rigidbody>().use_gravity = false;
    return o;
  };
  // The written box is on the child and the body on its parent. The parent has a sphere of its
  // own, which must not be synced along with the box.
  const auto under_body = [](World& w) -> GameObject& {
    GameObject& carrier = w.create("Cart");
    carrier.add<SphereCollider>().radius = 0.5f;
    carrier.add<Rigidbody>().use_gravity = false;
    GameObject& part = w.create("Crate", &carrier);
    part.add<BoxCollider>();
    return part;
  };
  // A 1 by 1 sheet reaches 0.5 from its centre and the replacement of 20 by 20 reaches 10, so the
  // point at x = 8 is covered by the new mesh alone.
  const auto ground = [](World& w) -> GameObject& {
    GameObject& o = w.create("Ground");
    o.add<MeshCollider>().mesh = MeshCollider::plane(1.0f, 1.0f);
    return o;
  };
  const auto box = [](GameObject& o) -> BoxCollider& { return *o.get<BoxCollider>(); };
  const std::vector<Case> cases = {
      {"static box resized", statics, [&](GameObject& o) { box(o).size = Vector3(10.0f, 1.0f, 1.0f); },
       Vector3(4.0f, 0.0f, 0.0f)},
      {"static box resized by name", statics,
       [](GameObject& o) { EXPECT_TRUE(Target::on(o, "BoxCollider")->set("size", "10 1 1")); }, Vector3(4.0f, 0.0f, 0.0f)},
      {"sphere on a body grown", on_body, [](GameObject& o) { o.get<SphereCollider>()->radius = 5.0f; },
       Vector3(4.0f, 0.0f, 0.0f)},
      {"sphere on a body moved off its centre", on_body,
       [](GameObject& o) { o.get<SphereCollider>()->center = Vector3(10.0f, 0.0f, 0.0f); }, Vector3(10.0f, 0.0f, 0.0f)},
      {"sphere on a body grown by name", on_body,
       [](GameObject& o) { EXPECT_TRUE(Target::on(o, "SphereCollider")->set("radius", "5")); }, Vector3(4.0f, 0.0f, 0.0f)},
      {"box under a body resized", under_body, [&](GameObject& o) { box(o).size = Vector3(10.0f, 1.0f, 1.0f); },
       Vector3(4.0f, 0.0f, 0.0f)},
      {"ground given a larger mesh", ground,
       [](GameObject& o) { o.get<MeshCollider>()->mesh = MeshCollider::plane(20.0f, 20.0f); },
       Vector3(8.0f, 0.0f, 0.0f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SettledWorld s;
    GameObject& o = c.build(s.world);
    s.settle();
    ASSERT_TRUE(s.world.physics().overlap_sphere(c.now_at, 0.1f).empty());

    c.write(o);
    s.world.step();
    // Exactly one: zero would mean the write went unnoticed, and two that an untouched neighbour
    // was synced as well.
    EXPECT_EQ(s.world.physics().colliders_synced(), 1u) << "the step synced the written collider alone";
    const auto found = s.world.physics().overlap_sphere(c.now_at, 0.1f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->game_object(), &o);
  }
}

// Fields that change how a collider meets others, written after it has settled.
TEST(PhysicsWriteNotice, TriggerFlagAndMaterialWrittenOnASettledColliderTakeEffect) {
  // A ball on a body, made a trigger: the wall it drives at no longer stops it.
  {
    SettledWorld s;
    GameObject& wall = s.world.create("Wall");
    wall.transform().set_position(Vector3(3.0f, 0.0f, 0.0f));
    wall.add<BoxCollider>().size = Vector3(1.0f, 4.0f, 4.0f);
    GameObject& ball = s.world.create("Ball");
    ball.add<SphereCollider>().radius = 0.5f;
    Rigidbody& b = ball.add<Rigidbody>();
    b.use_gravity = false;
    s.settle();
    // The flag is written before the body is set in motion. As a solid the ball would stop with
    // its centre at 2.0, against the wall's face at 2.5; as a trigger it covers 10 m in the 50
    // steps.
    ball.get<SphereCollider>()->is_trigger = true;
    b.velocity = Vector3(10.0f, 0.0f, 0.0f);
    s.world.run_frames(50);
    EXPECT_GT(ball.transform().position().x, 5.0f) << "passed through the wall";
  }
  // A settled ground made slippery by name: a box pushed along it slides on.
  {
    SettledWorld s;
    GameObject& ground = s.world.create("Ground");
    ground.transform().set_position(Vector3(0.0f, -0.5f, 0.0f));
    ground.add<BoxCollider>().size = Vector3(200.0f, 1.0f, 200.0f);
    GameObject& crate = s.world.create("Crate");
    crate.transform().set_position(Vector3(0.0f, 0.5f, 0.0f));
    // Names friction alone, so the material's other value keeps its default. The crate's own
    // friction is 0 from the start, leaving the ground's as the one that changes.
    crate.add<BoxCollider>().material = {.friction = 0.0f};
    Rigidbody& b = crate.add<Rigidbody>();
    // Much longer than settle's ten frames, because here the body has to fall asleep as well.
    s.world.run_frames(200);  // down and asleep on the ground
    ASSERT_TRUE(b.is_sleeping());
    ASSERT_EQ(s.world.physics().colliders_synced(), 0u);
    EXPECT_TRUE(Target::on(ground, "BoxCollider")->set("friction", "0"));
    // Reads the value back by name, to show that set changed the field and did more than accept
    // the text.
    EXPECT_EQ(Target::on(ground, "BoxCollider")->get("friction"), "0");
    b.velocity = Vector3(5.0f, 0.0f, 0.0f);
    s.world.run_frames(50);
    EXPECT_NEAR(b.velocity.x, 5.0f, 0.1f) << "no friction left between them";
  }
}

// A copy made by instantiate has its own fields: writing them reaches the copy's record, and
// the original keeps its shape.
TEST(PhysicsWriteNotice, ACopyOfAColliderIsHeardOnItsOwn) {
  SettledWorld s;
  GameObject& original = s.world.create("Post");
  original.add<BoxCollider>();
  GameObject& copy = s.world.instantiate(original, Vector3(20.0f, 0.0f, 0.0f), kIdentityRotation);
  s.settle();
  // The copy at 20 now spans 15 to 25, so a probe at 24 finds it. A probe at 4 would find the
  // original if the write had reached it too.
  copy.get<BoxCollider>()->size = Vector3(10.0f, 1.0f, 1.0f);
  EXPECT_EQ(original.get<BoxCollider>()->size.get(), Vector3(1.0f)) << "the original's field is its own";
  s.world.step();
  EXPECT_EQ(s.world.physics().colliders_synced(), 1u);
  const auto near_copy = s.world.physics().overlap_sphere(Vector3(24.0f, 0.0f, 0.0f), 0.1f);
  ASSERT_EQ(near_copy.size(), 1u);
  EXPECT_EQ(&near_copy[0]->game_object(), &copy);
  EXPECT_TRUE(s.world.physics().overlap_sphere(Vector3(4.0f, 0.0f, 0.0f), 0.1f).empty()) << "the original is as it was";
}

// Colliders nothing wrote cost no sync, whatever they are: resting statics, solids carried by
// moving bodies, parts under a body. Only what code writes is synced.
TEST(PhysicsWriteNotice, UntouchedCollidersCostNoSync) {
  // The counts below are exact, so the scene keeps its pieces apart: walls at z = 50, movers three
  // apart near z = 0, with nothing touching.
  SettledWorld s;
  World& w = s.world;
  std::vector<GameObject*> walls;
  for (int i = 0; i < 50; ++i) {
    GameObject& o = w.create("Wall");
    o.transform().set_position(Vector3(static_cast<float>(i) * 3.0f, 0.0f, 50.0f));
    o.add<BoxCollider>();
    walls.push_back(&o);
  }
  std::vector<GameObject*> movers;
  for (int i = 0; i < 10; ++i) {
    GameObject& o = w.create("Mover");
    o.transform().set_position(Vector3(static_cast<float>(i) * 3.0f, 0.0f, 0.0f));
    o.add<SphereCollider>();
    Rigidbody& b = o.add<Rigidbody>();
    b.use_gravity = false;
    b.velocity = Vector3(0.0f, 0.0f, 1.0f);  // moving for the whole test, never reaching the walls
    // A second collider on a child under the same body, one unit up. It is there to show which
    // writes reach a body's parts and which stay with a single collider.
    w.create("Part", &o).add<BoxCollider>().center = Vector3(0.0f, 1.0f, 0.0f);
    movers.push_back(&o);
  }
  // The first steps take in the newly created colliders, so counting starts after them.
  w.run_frames(3);
  for (int i = 0; i < 5; ++i) {
    w.step();
    EXPECT_EQ(w.physics().colliders_synced(), 0u) << "step " << i;
  }
  // What code writes is synced at the next step, and only that.
  walls[7]->get<BoxCollider>()->is_trigger = true;
  w.step();
  EXPECT_EQ(w.physics().colliders_synced(), 1u) << "a written field";
  walls[8]->transform().set_position(Vector3(0.0f, 0.0f, 60.0f));
  w.step();
  EXPECT_EQ(w.physics().colliders_synced(), 1u) << "a moved static";
  movers[2]->transform().set_position(Vector3(6.0f, 0.0f, 5.0f));
  w.step();
  // Moving the body's object moves the child with it, so both colliders need their new place.
  EXPECT_EQ(w.physics().colliders_synced(), 2u) << "a body put elsewhere: its collider and its part's";
  movers[3]->set_layer(4);
  w.step();
  // The layer belongs to the object, and the part is an object of its own with its own layer, so
  // one collider is synced and not two.
  EXPECT_EQ(w.physics().colliders_synced(), 1u) << "a body's layer: its own collider";
  w.step();
  EXPECT_EQ(w.physics().colliders_synced(), 0u) << "and then nothing again";
  // Thirteen steps have run by here: 3 to start, 5 in the loop and 5 after it. At 1 m/s that is
  // 0.26.
  EXPECT_NEAR(movers[0]->transform().position().z, 0.02f * 13.0f, 1e-3f) << "the bodies kept moving";
}

// Write-back touches only what the simulation moved: a sleeping body's object and fields stay
// as they are (so code's writes to them are not overwritten), and so does a kinematic body's
// object that code did not move.
TEST(PhysicsWriteNotice, ASleepingBodyIsNotWrittenBack) {
  // The lift is kinematic and left alone, the crate is dynamic and falls asleep. These are the two
  // kinds of body whose objects a step has no reason to write.
  SettledWorld s;
  World& w = s.world;
  GameObject& ground = w.create("Ground");
  ground.transform().set_position(Vector3(0.0f, -0.5f, 0.0f));
  ground.add<BoxCollider>().size = Vector3(20.0f, 1.0f, 20.0f);
  GameObject& crate = w.create("Crate");
  crate.transform().set_position(Vector3(0.0f, 0.5f, 0.0f));
  crate.add<BoxCollider>();
  Rigidbody& b = crate.add<Rigidbody>();
  GameObject& lift = w.create("Lift");
  lift.transform().set_position(Vector3(5.0f, 0.5f, 0.0f));
  lift.add<BoxCollider>();
  lift.add<Rigidbody>().is_kinematic = true;
  w.run_frames(200);
  ASSERT_TRUE(b.is_sleeping());

  // The version tells whether the transform was written at all. Comparing positions would miss a
  // write of the same value.
  const std::uint64_t crate_version = crate.transform().version();
  const std::uint64_t lift_version = lift.transform().version();
  const Vector3 rested = crate.transform().position();
  w.run_frames(20);
  EXPECT_EQ(crate.transform().version(), crate_version) << "a sleeping body's object is not written";
  EXPECT_EQ(lift.transform().version(), lift_version) << "nor a kinematic one that stayed put";
  EXPECT_TRUE(b.is_sleeping());

  // Code's pose for the sleeping body is kept and wakes it; from there it falls again.
  crate.transform().set_position(Vector3(0.0f, 3.0f, 0.0f));
  w.step();
  EXPECT_FALSE(b.is_sleeping());
  // One step of falling from rest takes about 0.004 off the height, so the crate is just below 3.
  // A body put back to its old resting place would be near 0.5.
  EXPECT_LT(crate.transform().position().y, 3.0f);
  EXPECT_GT(crate.transform().position().y, 2.9f);
  // Two seconds for a fall of 2.5 m, which takes about 0.7 s, so the crate is back at its former
  // resting height by then.
  w.run_frames(100);
  EXPECT_NEAR(crate.transform().position().y, rested.y, 0.05f);
}

}  // namespace
