// Layer names, masks and the collision matrix switched at run time.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using physics_test::operator<<;

// Suite names begin with "physics" so that `ctest -R physics` picks them.
using physicsLayers = PhysicsFixture;

using Events = std::vector<std::string>;

// Keeps the events that name this object, in order and with repeats. The colon makes the match
// cover the whole name, so "Player" does not also pick up an object called "OtherPlayer".
Events About(const Events& events, const std::string& name) {
  Events out;
  for (const auto& e : events)
    if (e.ends_with(":" + name)) out.push_back(e);
  return out;
}

TEST_F(physicsLayers, DefaultLayersHaveTheirNames) {
  const std::pair<int, const char*> defaults[] = {
      {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
  for (auto [layer, name] : defaults) {
    EXPECT_EQ(Physics2D::NameToLayer(name), layer);
    EXPECT_EQ(Physics2D::LayerToName(layer), name);
  }
  // Layer 3 has no default name and 32 lies beyond the 32 bits of a mask; both give an empty name
  // rather than an error.
  EXPECT_EQ(Physics2D::LayerToName(3), "");
  EXPECT_EQ(Physics2D::LayerToName(32), "");
  EXPECT_EQ(Physics2D::NameToLayer("Enemy"), -1);
  EXPECT_EQ(Physics2D::NameToLayer(""), -1);
}

// Names live in Physics2D's static state, not in the fixture's engine. The fixture calls
// ResetLayers() before and after each test, so names set here do not reach other tests.
TEST_F(physicsLayers, GameNamedLayersMakeMasks) {
  Physics2D::SetLayerName(8, "Enemy");
  Physics2D::SetLayerName(31, "RingBox");
  EXPECT_EQ(Physics2D::NameToLayer("Enemy"), 8);
  EXPECT_EQ(Physics2D::GetMask({"Enemy"}), 1u << 8);
  // An unknown name adds no bit and does not spoil the others; layer 31 takes the top bit, hence
  // the unsigned 1u.
  EXPECT_EQ(Physics2D::GetMask({"Enemy", "RingBox", "Nowhere"}), (1u << 8) | (1u << 31));
  Physics2D::ResetLayers();
  EXPECT_EQ(Physics2D::NameToLayer("Enemy"), -1);
}

TEST_F(physicsLayers, MatrixIsSymmetricAndStartsFull) {
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 9));
  Physics2D::IgnoreLayerCollision(3, 9);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(3, 9));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 3));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 3));
  // One row of the matrix as a bit mask: all 32 bits set but bit 9, the layer just switched off.
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(3), ~(1u << 9));
  Physics2D::IgnoreLayerCollision(9, 3, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 9));
}

struct SwitchCase {
  const char* name;
  RigidbodyType2D moverType;
  bool moverTrigger, postTrigger;
  const char* kind;
};

class LayerSwitch : public PhysicsFixture, public ::testing::WithParamInterface<SwitchCase> {};

// Two objects resting in contact: switching their layers' pair off ends the contact
// with Exit on both sides and nothing while off; switching it back on makes them
// touch again with Enter.
TEST_P(LayerSwitch, OffEndsTheContactOnTouchesAgain) {
  const auto& c = GetParam();
  constexpr int kEnemy = 8, kPlayer = 9;
  auto* mover = Box("Enemy", {0, 0.5f}, {2, 2}, c.moverTrigger, kEnemy);
  Body(mover, c.moverType);
  // The mover spans y −0.5 to 1.5 and the post −2 to 0, so they overlap by 0.5 from the start and
  // need no motion to touch.
  auto* post = Box("Player", {0, -1}, {4, 2}, c.postTrigger, kPlayer);
  auto* moverHeard = mover->AddComponent<Recorder>();
  auto* postHeard = post->AddComponent<Recorder>();
  // A bystander on another layer keeps touching throughout.
  auto* other = Box("Other", {0, 0.5f}, {1, 1}, true, 0);
  // Other and the post have no Rigidbody2D, so both are static and make no contact with each
  // other. That is why postHeard is compared unfiltered, while moverHeard goes through About().
  auto* otherHeard = other->AddComponent<Recorder>();
  std::string k = c.kind;
  Step(3);
  ASSERT_EQ(Summary(About(moverHeard->events, "Player")), (Events{k + "Enter:Player", k + "Stay:Player"}));

  moverHeard->events.clear();
  postHeard->events.clear();
  Physics2D::IgnoreLayerCollision(kEnemy, kPlayer);
  Step(1);
  EXPECT_EQ(About(moverHeard->events, "Player"), Events{k + "Exit:Player"});
  EXPECT_EQ(postHeard->events, Events{k + "Exit:Enemy"});
  moverHeard->events.clear();
  postHeard->events.clear();
  Step(5);
  EXPECT_TRUE(About(moverHeard->events, "Player").empty());
  EXPECT_TRUE(postHeard->events.empty());

  Physics2D::IgnoreLayerCollision(kEnemy, kPlayer, false);
  Step(2);
  EXPECT_EQ(Summary(postHeard->events), (Events{k + "Enter:Enemy", k + "Stay:Enemy"}));
  // This recorder was not cleared, so its list covers the whole test: one Enter followed only by
  // Stays shows that the switch left this contact alone.
  EXPECT_EQ(Summary(otherHeard->events), (Events{"TriggerEnter:Enemy", "TriggerStay:Enemy"}));
}

INSTANTIATE_TEST_SUITE_P(
    physicsPairs, LayerSwitch,
    ::testing::Values(SwitchCase{"KinematicTrigger", RigidbodyType2D::Kinematic, true, false, "Trigger"},
                      SwitchCase{"DynamicOverTrigger", RigidbodyType2D::Dynamic, false, true, "Trigger"},
                      SwitchCase{"DynamicResting", RigidbodyType2D::Dynamic, false, false, "Collision"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(physicsLayers, ChangingAnObjectsLayerRefilters) {
  constexpr int kGhost = 12;
  Physics2D::IgnoreLayerCollision(kGhost, 0);
  auto* mover = Box("Mover", {0, 0}, {2, 2}, true);
  Body(mover, RigidbodyType2D::Kinematic);
  Box("Post", {0, 0}, {4, 4});
  auto* heard = mover->AddComponent<Recorder>();
  Step(2);
  ASSERT_EQ(heard->events.front(), "TriggerEnter:Post");
  // The mover began on layer 0, where it may touch the post. Moving it to kGhost brings the pair
  // under the ignore set at the top, and the existing contact must end within one step.
  mover->layer = kGhost;
  Step(1);
  EXPECT_EQ(heard->events.back(), "TriggerExit:Post");
  // Queries take masks, not the matrix.
  EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}, 1u << kGhost));
}

}  // namespace
}  // namespace physics_test
