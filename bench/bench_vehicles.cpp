// A frame of a level with ten cars driving about on a ground mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicles/BotDriver.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/DriverInput.h"
#include "platform/vehicles/ScriptedInput.h"

using namespace engine;
using namespace platform;

namespace {

// Rolling ground, `cells` squares of 10 m a side each way, two triangles a square.
std::shared_ptr<const TriangleMesh> rolling_ground(int cells) {
  auto mesh = std::make_shared<TriangleMesh>();
  const int n = cells + 1;
  const float half = static_cast<float>(cells) * 5.0f;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const float px = static_cast<float>(x) * 10.0f - half, pz = static_cast<float>(z) * 10.0f - half;
      mesh->vertices.emplace_back(px, 0.6f * std::sin(px * 0.05f) * std::cos(pz * 0.04f), pz);
    }
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      const auto at = [n](int i, int j) { return static_cast<std::uint32_t>(j * n + i); };
      mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1),
                                                 at(x + 1, z)});
    }
  return mesh;
}

// Every car drives in its own circle: throttle held, steering one way.
struct Circling : InputSource {
  void poll(World&, InputFrame& out) override {
    out = {};
    out.car.throttle = 1.0f;
    out.car.steer = 0.4f;
  }
};

void BM_FrameWithTenCarsOnAGroundMesh(benchmark::State& state) {
  World world;
  world.time().set_real_frame_length(Time::kFixedStep);  // one physics step a frame
  world.create("Ground").add<MeshCollider>().mesh = rolling_ground(100);
  for (int i = 0; i < 10; ++i) {
    GameObject& car = world.create("Car");
    car.transform().set_position(Vector3(static_cast<float>(i % 5) * 60.0f - 120.0f, 2.0f,
                                         static_cast<float>(i / 5) * 80.0f - 40.0f));
    car.add<Rigidbody>().mass = 1200.0f;
    car.add<BoxCollider>().size = Vector3(2.0f, 1.5f, 4.0f);
    car.add<CarController>();
  }
  DriverInput::of(world).set_source(std::make_shared<Circling>());
  world.run_frames(300);  // up to speed
  for (auto _ : state) world.step();
}
BENCHMARK(BM_FrameWithTenCarsOnAGroundMesh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
