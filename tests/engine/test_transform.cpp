#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tests/engine/MathExpect.h"

using namespace engine;
using engine::test_support::expect_near;

namespace {

// A child under a parent that is turned a quarter about Y and scaled by 2, so that the
// object's own axes, its parent's axes and the world's all differ.
struct TransformFixture : ::testing::Test {
  World world;
  GameObject& parent = world.create("Parent");
  GameObject& object = world.create("Object", &parent);
  Transform& t = object.transform();

  void SetUp() override {
    parent.transform().set_position({1, 2, 3});
    parent.transform().set_euler_angles({0, 90, 0});
    parent.transform().set_local_scale(Vector3(2.0f));
    t.set_local_position({0, 0, 0});
    t.set_local_rotation(kIdentityRotation);
  }
};

TEST_F(TransformFixture, TranslateAlongOwnAxesTurnsButDoesNotScale) {
  struct Case {
    const char* name;
    Vector3 delta;
    Space space;
    Vector3 world_after;
  };
  // Forward of the object is the parent's forward: +X of the world.
  const Case cases[] = {
      {"own forward", {0, 0, 1}, Space::Self, {2, 2, 3}},
      {"own right", {1, 0, 0}, Space::Self, {1, 2, 2}},
      {"own up", {0, 0.5f, 0}, Space::Self, {1, 2.5f, 3}},
      {"world forward", {0, 0, 1}, Space::World, {1, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.set_local_position({0, 0, 0});
    t.translate(c.delta, c.space);
    expect_near(t.position(), c.world_after);
  }
}

TEST_F(TransformFixture, RotateAboutOwnAxesOrTheWorlds) {
  // Rolled a quarter turn: the object's own Y axis lies along the world's -X.
  t.set_rotation(euler(0, 0, 90));
  const Quaternion start = t.rotation();

  t.rotate(Vector3(0, 90, 0), Space::Self);
  expect_near(t.forward(), start * euler(0, 90, 0) * Vector3(0, 0, 1));
  expect_near(t.forward(), {0, 1, 0});

  t.set_rotation(start);
  t.rotate(Vector3(0, 90, 0), Space::World);
  expect_near(t.forward(), {1, 0, 0});

  // A wheel's spin: a turn about its own X axis by an angle.
  t.set_rotation(euler(0, 90, 0));
  t.rotate(Vector3(1, 0, 0), 25.0f, Space::Self);
  expect_near(t.right(), {0, 0, -1});
  EXPECT_NEAR(angle(t.rotation(), euler(0, 90, 0)), 25.0f, 1e-3f);
}

TEST_F(TransformFixture, LookAtPointsForwardAtTheTargetFromUnderATurnedParent) {
  t.look_at(Vector3(1, 2, 3) + Vector3(0, 0, -10));
  expect_near(t.forward(), {0, 0, -1});
  expect_near(t.up(), {0, 1, 0});

  GameObject& target = world.create("Destination");
  target.transform().set_position({1, 12, 3});  // straight above: forward parallel to up
  t.look_at(target.transform());
  expect_near(t.forward(), {0, 1, 0});

  const Quaternion before = t.rotation();
  t.look_at(t.position());  // nothing to look along: the rotation stays
  EXPECT_NEAR(angle(t.rotation(), before), 0.0f, 1e-3f);
}

TEST_F(TransformFixture, PointsTurnAndScaleWithTheObjectDirectionsOnlyTurn) {
  // A follow camera's offset in the target's own axes moves with its scale too.
  expect_near(t.transform_point({0, 1, -2}), Vector3(1, 2, 3) + Vector3(-4, 2, 0));
  expect_near(t.transform_direction({0, 0, 1}), {1, 0, 0});
  expect_near(t.inverse_transform_direction({1, 0, 0}), {0, 0, 1});
}

}  // namespace
