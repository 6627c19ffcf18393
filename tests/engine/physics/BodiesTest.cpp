// Rigidbody2D: units, gravity, mass, constraints, kinematic motion, teleports.
#include <cmath>
#include <optional>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using physics_test::operator<<;

// Suite names begin with "physics" so that `ctest -R physics` picks them.
using physicsBodies = PhysicsFixture;

// Expected values are worked out with this step, while Step() advances by Time::fixedDeltaTime();
// the two must be equal or the sums below drift from the simulation.
constexpr float kDt = 0.02f;

// ---------------------------------------------------------------- motion in world units

struct FallCase {
  const char* name;
  RigidbodyType2D type;
  float gravityScale;
  glm::vec2 velocity;
};

class Motion : public PhysicsFixture, public ::testing::WithParamInterface<FallCase> {};

// Semi-implicit Euler, one 0.02 s step at a time: v_n = v0 + n·g·dt and
// x_n = x0 + n·v0·dt + g·dt²·n(n+1)/2, with g = 98.1 units/s² for a dynamic body.
TEST_P(Motion, FollowsVelocityAndGravityInWorldUnits) {
  const auto& c = GetParam();
  physics.gravity = {0, -98.1f};
  auto* o = Box("Body", {3, 4}, {1, 1});
  auto* rb = Body(o, c.type);
  rb->gravityScale = c.gravityScale;
  rb->SetVelocity(c.velocity);
  const int n = 25;
  Step(n);
  // Gravity counts for dynamic bodies alone: the kinematic and static rows carry gravityScale 1
  // and must still end with g = 0.
  float g = c.type == RigidbodyType2D::Dynamic ? -98.1f * c.gravityScale : 0.0f;
  glm::vec2 expectedV = c.velocity + glm::vec2(0, g * kDt * n);
  // DynamicFalls as an example: 25 steps are 0.5 s, so v.y = −98.1 · 0.5 = −49.05 and y = 4 − 98.1
  // · 0.0004 · 325 = −8.753. The plain g·t²/2 would give −8.2625, far outside the tolerance, so
  // the n(n+1) term matters.
  glm::vec2 expectedP = glm::vec2(3, 4) + c.velocity * (kDt * n) + glm::vec2(0, g * kDt * kDt * n * (n + 1) / 2);
  EXPECT_NEAR(rb->velocity().x, expectedV.x, 1e-2f);
  EXPECT_NEAR(rb->velocity().y, expectedV.y, 1e-2f);
  EXPECT_NEAR(o->transform.position().x, expectedP.x, 1e-2f);  // written back to the transform
  EXPECT_NEAR(o->transform.position().y, expectedP.y, 1e-2f);
  EXPECT_EQ(glm::vec2(o->transform.position()), rb->position());
}

INSTANTIATE_TEST_SUITE_P(physicsBodies, Motion,
                         ::testing::Values(FallCase{"DynamicFalls", RigidbodyType2D::Dynamic, 1, {0, 0}},
                                           FallCase{"DoubleGravity", RigidbodyType2D::Dynamic, 2, {10, 0}},
                                           FallCase{"NoGravity", RigidbodyType2D::Dynamic, 0, {-30, 5}},
                                           // Kinematic bodies ignore gravity; 500 units/s is 10 units a step,
                                           // well under Box2D's 2 m cap thanks to the scale.
                                           FallCase{"KinematicCharge", RigidbodyType2D::Kinematic, 1, {-500, 20}},
                                           FallCase{"KinematicWalk", RigidbodyType2D::Kinematic, 1, {-100, 0}},
                                           FallCase{"StaticStays", RigidbodyType2D::Static, 1, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(physicsBodies, VelocityAndRotationWrittenThisFrameAreReadBack) {
  auto* rb = Body(Box("Body", {0, 0}, {1, 1}), RigidbodyType2D::Kinematic);
  rb->SetVelocity({12, -3});
  rb->SetAngularVelocity(90);
  EXPECT_EQ(rb->velocity(), glm::vec2(12, -3));  // before the body exists
  Step(1);
  EXPECT_NEAR(rb->velocity().x, 12, 1e-4f);
  EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);
  Step(49);
  EXPECT_NEAR(rb->gameObject().transform.rotation(), 90, 1e-2f);  // one second at 90°/s
}

struct SpeedCase {
  const char* name;
  float speed;
};

class NoTunnelling : public PhysicsFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(NoTunnelling, FastBodyStopsAtAThinWall) {
  auto* wall = Box("Wall", {0, 0}, {0.5f, 10});
  auto* heard = wall->AddComponent<Recorder>();
  auto* bullet = Box("Bullet", {-20, 0}, {1, 1});
  Body(bullet)->SetVelocity({GetParam().speed, 0});
  // The faces start 20 − 0.25 − 0.5 = 19.25 units apart. The slowest row covers 2 units a step and
  // arrives in its tenth step, so 50 steps are enough for every row; Charge covers 10 units a step
  // against a wall 0.5 thick.
  Step(50);
  EXPECT_LT(bullet->transform.position().x, -0.25f - 0.5f + 0.05f);
  ASSERT_FALSE(heard->events.empty());
  EXPECT_EQ(heard->events.front(), "CollisionEnter:Bullet");
}

INSTANTIATE_TEST_SUITE_P(physicsSpeeds, NoTunnelling,
                         ::testing::Values(SpeedCase{"Run", 100}, SpeedCase{"Dash", 250}, SpeedCase{"Charge", 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- constraints

struct FreezeCase {
  const char* name;
  unsigned constraints;
  // What must change by the end: the rotation by more than 1 degree, x or y by more than 1 unit
  // from the start at zero.
  bool turns, movesX, movesY;
};

class Constraints : public PhysicsFixture, public ::testing::WithParamInterface<FreezeCase> {};

// Torque every step and a spin set from outside: only FreezeRotation keeps it straight.
struct Twister : Component {
  void FixedUpdate() override {
    auto* rb = GetComponent<Rigidbody2D>();
    // A force lasts one step, so push and torque are renewed in each FixedUpdate to keep loading
    // the constraint.
    rb->AddTorque(5000);
    rb->AddForce({300, 300});
    // Step() makes one fixed step a frame, so the test's 40 steps include four of these writes,
    // each of which a frozen rotation has to refuse.
    if (Time::frameCount() % 10 == 0) rb->SetAngularVelocity(720);
  }
};

TEST_P(Constraints, HoldUnderTorqueForceAndSetVelocity) {
  const auto& c = GetParam();
  auto* o = Box("Body", {0, 0}, {2, 2});
  auto* rb = Body(o);
  rb->constraints = c.constraints;
  o->AddComponent<Twister>();
  rb->SetAngularVelocity(360);
  // The 2 × 2 box weighs 4, so a force of 300 gives 75 units/s² and, drag aside, about 75 · 0.0004
  // · 820 = 24.6 units in 40 steps. A free axis passes the threshold of 1 by a wide margin.
  Step(40);
  EXPECT_EQ(std::fabs(o->transform.rotation()) > 1.0f, c.turns);
  EXPECT_EQ(std::fabs(o->transform.position().x) > 1.0f, c.movesX);
  EXPECT_EQ(std::fabs(o->transform.position().y) > 1.0f, c.movesY);
  if (!c.turns) {
    // Exactly zero: the spins written by the test and by Twister must not show through even in the
    // getter.
    EXPECT_EQ(rb->angularVelocity(), 0.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    physicsFlags, Constraints,
    ::testing::Values(FreezeCase{"Free", RigidbodyConstraints2D::None, true, true, true},
                      FreezeCase{"FreezeRotation", RigidbodyConstraints2D::FreezeRotation, false, true, true},
                      FreezeCase{"FreezeX", RigidbodyConstraints2D::FreezePositionX, true, false, true},
                      FreezeCase{"FreezeY", RigidbodyConstraints2D::FreezePositionY, true, true, false},
                      FreezeCase{"FreezeAll", RigidbodyConstraints2D::FreezeAll, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(physicsBodies, FreezingRotationLaterStopsASpinningBody) {
  auto* o = Box("Body", {0, 0}, {2, 2});
  auto* rb = Body(o);
  rb->SetAngularVelocity(180);
  Step(10);
  ASSERT_GT(o->transform.rotation(), 10.0f);
  rb->constraints = RigidbodyConstraints2D::FreezeRotation;
  Step(1);
  // Taken after the step that applies the new constraint; freezing keeps the angle reached so far,
  // and a later SetAngularVelocity must not alter it at all.
  float held = o->transform.rotation();
  rb->SetAngularVelocity(500);
  Step(10);
  EXPECT_EQ(o->transform.rotation(), held);
}

// ---------------------------------------------------------------- mass

struct MassCase {
  const char* name;
  glm::vec2 size;
  float density;
  glm::vec2 scale;
  float expected;  // area × density
};

class AutomaticMass : public PhysicsFixture, public ::testing::WithParamInterface<MassCase> {};

TEST_P(AutomaticMass, IsAreaTimesDensity) {
  const auto& c = GetParam();
  auto* o = Box("Body", {0, 0}, c.size);
  // The collider's size is in local units, so the scale multiplies it: {2, 2} at scale {2, 3} is 4
  // × 6 = 24.
  o->transform.localScale = {c.scale.x, c.scale.y, 1};
  o->GetComponent<BoxCollider2D>()->density = c.density;
  auto* rb = Body(o);
  // There is no Step() before this, so mass() must already account for size, scale and density.
  // The tolerance is relative: 0.0024 for a mass of 24.
  EXPECT_NEAR(rb->mass(), c.expected, c.expected * 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(physicsBoxes, AutomaticMass,
                         ::testing::Values(MassCase{"Unit", {1, 1}, 1, {1, 1}, 1},
                                           MassCase{"TwoByTwo", {2, 2}, 1, {1, 1}, 4},
                                           MassCase{"Wide", {4, 2}, 1, {1, 1}, 8},
                                           MassCase{"Dense", {2, 2}, 3, {1, 1}, 12},
                                           MassCase{"Scaled", {2, 2}, 1, {2, 3}, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(physicsBodies, MassOfPolygonsAndSeveralCollidersAddsUp) {
  auto* tri = Polygon("Tri", {0, 0}, {{0, 0}, {4, 0}, {0, 4}});
  auto* rb = Body(tri);
  EXPECT_NEAR(rb->mass(), 8.0f, 1e-3f);
  // A second collider on the same object adds its own 1 × 2 to the triangle's 4 · 4 / 2 = 8; the
  // step lets the body take in the new shape.
  tri->AddComponent<BoxCollider2D>()->size = {1, 2};
  Step(1);
  EXPECT_NEAR(rb->mass(), 10.0f, 1e-3f);
  // A concave outline split into pieces weighs its true area (the U: 48 − 16).
  auto* u = Polygon("U", {50, 0}, {{-6, -2}, {6, -2}, {6, 6}, {2, 6}, {2, 2}, {-2, 2}, {-2, 6}, {-6, 6}});
  // The outline spans 12 × 8 = 96 and the notch takes out 4 × 4 = 16, which leaves 80.
  EXPECT_NEAR(Body(u)->mass(), 80.0f, 1e-2f);
}

TEST_F(physicsBodies, SetMassOverridesTheAutomaticMass) {
  auto* o = Box("Body", {0, 0}, {2, 2});
  auto* rb = Body(o);
  rb->SetMass(10);
  EXPECT_NEAR(rb->mass(), 10, 1e-4f);
  // An impulse of 100 on a mass of 10 (not the automatic 4).
  rb->AddForce({100, 0}, ForceMode2D::Impulse);
  // Read before any step: an impulse changes the velocity at once, by 100 / 10, whereas the
  // default force mode acts during the next step.
  EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-3f);
  o->GetComponent<BoxCollider2D>()->size = {4, 4};
  Step(1);
  EXPECT_NEAR(rb->mass(), 10, 1e-4f);  // kept through a shape change
  // Going back to automatic uses the box's current size, 4 × 4 = 16, not the 2 × 2 it had when
  // SetMass was called.
  rb->SetUseAutoMass(true);
  Step(1);
  EXPECT_NEAR(rb->mass(), 16, 1e-3f);
}

TEST_F(physicsBodies, ForcesGivenBeforeTheFirstStepAct) {
  // The shatter adds a body, a spin and a push in one go, before any step.
  auto* shard = Polygon("Shard", {0, 0}, {{-1, -1}, {1, -1}, {0, 1}});
  // Base 2 and height 2 make an area of 2, hence the mass of 2 in the sums below.
  auto* rb = Body(shard);
  rb->SetAngularVelocity(-200);
  rb->AddForce({0, 200});                       // for one step: Δv = F·dt / m = 200 · 0.02 / 2
  rb->AddForce({20, 0}, ForceMode2D::Impulse);  // Δv = 20 / 2
  Step(1);
  EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-3f);
  EXPECT_NEAR(rb->angularVelocity(), -200.0f, 1.0f);  // angular drag takes a little
  Step(1);
  EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-3f);  // the force lasted one step
}

// ---------------------------------------------------------------- teleports and moves

TEST_F(physicsBodies, TransformMovedByGameCodeTeleportsTheBody) {
  auto* o = Box("Body", {0, 0}, {1, 1});
  auto* rb = Body(o, RigidbodyType2D::Kinematic);
  rb->SetVelocity({10, 0});
  Step(5);
  o->transform.SetPosition(100, 50);
  o->transform.SetRotation(30);
  // The new transform is taken over before the motion: 100 + 10 · 0.02 = 100.2. Continuing from
  // the old place would give 1.2.
  Step(1);
  EXPECT_NEAR(o->transform.position().x, 100.2f, 1e-3f);
  EXPECT_NEAR(o->transform.position().y, 50.0f, 1e-3f);
  EXPECT_NEAR(o->transform.rotation(), 30.0f, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-4f);
}

TEST_F(physicsBodies, MovePositionReachesTheTargetInOneStep) {
  auto* o = Box("Body", {0, 0}, {1, 1});
  auto* rb = Body(o, RigidbodyType2D::Kinematic);
  rb->SetVelocity({1, 0});
  Step(1);
  // The target is absolute and replaces this step's own motion: x ends at 5, not 5.02.
  rb->MovePosition({5, -5});
  Step(1);
  EXPECT_NEAR(o->transform.position().x, 5.0f, 1e-3f);
  EXPECT_NEAR(o->transform.position().y, -5.0f, 1e-3f);
  // Covering 4.98 units in one step equals 249 units/s; none of that may stay in velocity().
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);  // its own velocity is back
}

TEST_F(physicsBodies, ChildColliderShapesTheParentsBody) {
  physics.gravity = {0, -98.1f};
  Box("Ground", {0, -10}, {100, 2});
  auto* parent = engine.CreateObject("Parent");
  parent->transform.SetPosition(0, 10);
  auto* rb = Body(parent);
  // Without this the parent could tip over its feet, and its height would no longer be the feet's
  // centre plus 3.
  rb->constraints = RigidbodyConstraints2D::FreezeRotation;
  auto* feet = engine.CreateObject("Feet", parent);
  feet->transform.localPosition = {0, -3, 0};
  feet->AddComponent<BoxCollider2D>()->size = {2, 2};
  // The feet's lower edge falls from y = 6 to −9. Those 15 units take about 0.55 s, and the rest
  // of the 2.4 s lets the body settle.
  Step(120);
  // Feet on the ground's top (y −9): their centre at −8, the parent 3 above (Box2D
  // keeps a skin of about 0.15 units between resting shapes).
  EXPECT_NEAR(parent->transform.position().y, -5.0f, 0.25f);
  EXPECT_NEAR(rb->mass(), 4.0f, 1e-3f);
}

TEST_F(physicsBodies, PooledBodyKeepsItsVelocityWhileInactive) {
  auto* o = Box("Body", {0, 0}, {1, 1});
  auto* rb = Body(o, RigidbodyType2D::Kinematic);
  rb->SetVelocity({-40, 0});
  Step(2);
  o->SetActive(false);
  Step(3);
  EXPECT_NEAR(o->transform.position().x, -1.6f, 1e-3f);  // did not move while away
  o->SetActive(true);
  Step(1);
  // Three active steps of −0.8 each. A lost velocity would leave −1.6, and catching up on the
  // three inactive steps would give −4.8.
  EXPECT_NEAR(o->transform.position().x, -2.4f, 1e-3f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// Colliders and rigidbodies remember their world's record of them. A world made after
// another one has gone (here in the same place in memory, as a reloaded game's is)
// must build its own records, not read the old world's.
TEST(physicsWorlds, AWorldMadeAfterAnotherBuildsItsOwnBodies) {
  Physics2D::ResetLayers();
  Engine engine;
  std::optional<PhysicsSystem> world;
  auto* wall = engine.CreateObject("Wall");
  wall->AddComponent<BoxCollider2D>()->size = {1, 10};
  auto* ball = engine.CreateObject("Ball");
  ball->transform.SetPosition(-3.0f, 0.0f);
  ball->AddComponent<BoxCollider2D>()->size = {1, 1};
  auto* rb = ball->AddComponent<Rigidbody2D>();
  auto* heard = ball->AddComponent<Recorder>();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    world.emplace();
    world->gravity = {0.0f, 0.0f};
    engine.AddSystem(&*world);
    ball->transform.SetPosition(-3.0f, 0.0f);
    heard->events.clear();
    for (int i = 0; i < 30; ++i) {
      rb->SetVelocity({20.0f, 0.0f});
      engine.Frame(Time::fixedDeltaTime());
    }
    EXPECT_EQ(world->bodyCount(), 2);
    EXPECT_EQ(world->colliderCount(), 2);
    ASSERT_FALSE(heard->events.empty());
    EXPECT_EQ(heard->events.front(), "CollisionEnter:Wall");
    EXPECT_LT(ball->transform.position().x, -0.9f);  // stopped at the wall, not through it
    world.reset();
  }
}

}  // namespace
}  // namespace physics_test
