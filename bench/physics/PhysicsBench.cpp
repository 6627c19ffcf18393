// One physics step of a busy field: 250 moving bodies.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr int kBodies = 250;

// A box without a Rigidbody2D, solid unless the caller makes it a trigger. The size is the full
// width and height, centred on pos.
SceneObject* Wall(Engine& e, glm::vec2 pos, glm::vec2 size) {
  auto* o = e.CreateObject("Wall");
  o->transform.SetPosition(pos.x, pos.y);
  o->AddComponent<BoxCollider2D>()->size = size;
  return o;
}

// Dynamic crates bouncing inside a closed arena (solid contacts every step).
void BM_StepDynamicArena(benchmark::State& state) {
  Engine engine;
  PhysicsSystem physics;
  engine.AddSystem(&physics);
  physics.gravity = {0.0f, 0.0f};
  // The walls are 10 thick and centred 205 out, so their inner faces lie at 200; their length of
  // 420 reaches the outer edges at 210 and closes the corners.
  Wall(engine, {0, -205}, {420, 10});
  Wall(engine, {0, 205}, {420, 10});
  Wall(engine, {-205, 0}, {10, 420});
  Wall(engine, {205, 0}, {10, 420});
  for (int i = 0; i < kBodies; ++i) {
    auto* o = engine.CreateObject("Crate");
    // Rows of 16 at a spacing of 24: crate 17 starts at (-156, -156). The boxes are 8 wide, so
    // none overlap at the start.
    o->transform.SetPosition(-180.0f + static_cast<float>(i % 16) * 24.0f,
                             -180.0f + static_cast<float>(i / 16) * 24.0f);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {8, 8};
    box->bounciness = 1.0f;
    box->friction = 0.0f;
    auto* rb = o->AddComponent<Rigidbody2D>();
    // A fixed spread of velocities from -100 to 99 on each axis, the same in every run: crate 3
    // gets (11, 59).
    rb->SetVelocity({static_cast<float>((i * 37) % 200 - 100), static_cast<float>((i * 53) % 200 - 100)});
  }
  // One step before the clock starts keeps first-step work out of the timing. FixedStep() is
  // called directly, so the rest of an engine frame is not measured.
  physics.FixedStep();
  for (auto _ : state) physics.FixedStep();
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_StepDynamicArena);

// Kinematic trigger bodies sweeping across static sensors, like enemies on the road.
void BM_StepKinematicTriggers(benchmark::State& state) {
  Engine engine;
  PhysicsSystem physics;
  engine.AddSystem(&physics);
  for (int i = 0; i < 20; ++i) {
    auto* s = Wall(engine, {-400.0f + static_cast<float>(i) * 40.0f, 0.0f}, {10, 40});
    s->GetComponent<BoxCollider2D>()->isTrigger = true;
  }
  std::vector<Rigidbody2D*> bodies;
  for (int i = 0; i < kBodies; ++i) {
    auto* o = engine.CreateObject("Walker");
    // The walkers span x from -400 to 396.8 in five lanes, y 0 to 16, all within the height of the
    // sensors, which reach from -20 to 20.
    o->transform.SetPosition(-400.0f + static_cast<float>(i) * 3.2f, static_cast<float>(i % 5) * 4.0f);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {6, 12};
    box->isTrigger = true;
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->SetVelocity({-100.0f, 0.0f});
    // Kept only to reverse the velocities later; the engine's objects own the bodies.
    bodies.push_back(rb);
  }
  physics.FixedStep();
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 200 == 0) {
      state.PauseTiming();
      for (auto* rb : bodies) rb->SetVelocity(-rb->velocity());  // turn back before leaving the field
      state.ResumeTiming();
    }
    physics.FixedStep();
  }
  state.SetItemsProcessed(state.iterations() * kBodies);
}
BENCHMARK(BM_StepKinematicTriggers);

}  // namespace
