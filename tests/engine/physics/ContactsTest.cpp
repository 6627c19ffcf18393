// Trigger and collision events: who hears them, in what order, and what happens when
// an object leaves the simulation or is destroyed while touching.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using physics_test::operator<<;

// Suite names begin with "physics" so that `ctest -R physics` picks them.
using physicsContacts = PhysicsFixture;

using Events = std::vector<std::string>;

// ---------------------------------------------------------------- both sides, in order

struct PassCase {
  const char* name;
  RigidbodyType2D moverType;
  bool moverTrigger;
  bool targetHasBody;
  RigidbodyType2D targetType;
  bool targetTrigger;
  const char* kind;  // "Trigger" or "Collision"
};

class ContactOrder : public PhysicsFixture, public ::testing::WithParamInterface<PassCase> {};

// A mover pushed at the target, then taken far away: each of the two recorders on each
// object hears Enter, Stay while touching, then one Exit, naming the other object.
TEST_P(ContactOrder, BothObjectsHearEnterStayExit) {
  const auto& c = GetParam();
  auto* mover = Box("Mover", {-10, 0}, {2, 2}, c.moverTrigger);
  Body(mover, c.moverType);
  mover->AddComponent<Pusher>()->velocity = {50, 0};
  auto* target = Box("Target", {0, 0}, {4, 4}, c.targetTrigger);
  if (c.targetHasBody) Body(target, c.targetType);
  Recorder* recorders[] = {mover->AddComponent<Recorder>(), mover->AddComponent<Recorder>(),
                           target->AddComponent<Recorder>(), target->AddComponent<Recorder>()};

  Step(9);  // edges 7 units apart at 1 unit a step: touching by now
  mover->GetComponent<Pusher>()->velocity = {0, 0};
  Step(3);
  mover->transform.SetPosition(200, 200);  // teleport out of reach
  Step(3);

  std::string k = c.kind;
  Events moverSide = {k + "Enter:Target", k + "Stay:Target", k + "Exit:Target"};
  Events targetSide = {k + "Enter:Mover", k + "Stay:Mover", k + "Exit:Mover"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Summary(recorders[i]->events), i < 2 ? moverSide : targetSide);
  }
}

INSTANTIATE_TEST_SUITE_P(physicsPairs, ContactOrder,
                         ::testing::Values(PassCase{"KinematicTriggerOverStatic", RigidbodyType2D::Kinematic, true,
                                                    false, RigidbodyType2D::Static, false, "Trigger"},
                                           PassCase{"KinematicOverStaticTrigger", RigidbodyType2D::Kinematic, false,
                                                    false, RigidbodyType2D::Static, true, "Trigger"},
                                           PassCase{"KinematicTriggerOverKinematic", RigidbodyType2D::Kinematic, true,
                                                    true, RigidbodyType2D::Kinematic, false, "Trigger"},
                                           PassCase{"DynamicOverStaticTrigger", RigidbodyType2D::Dynamic, false, false,
                                                    RigidbodyType2D::Static, true, "Trigger"},
                                           PassCase{"DynamicTriggerOverDynamic", RigidbodyType2D::Dynamic, true, true,
                                                    RigidbodyType2D::Dynamic, false, "Trigger"},
                                           PassCase{"DynamicAgainstStaticWall", RigidbodyType2D::Dynamic, false, false,
                                                    RigidbodyType2D::Static, false, "Collision"},
                                           PassCase{"DynamicAgainstKinematic", RigidbodyType2D::Dynamic, false, true,
                                                    RigidbodyType2D::Kinematic, false, "Collision"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(physicsContacts, CollisionTellsEachSideAboutTheOther) {
  auto* mover = Box("Mover", {-10, 0}, {2, 2});
  auto* rb = Body(mover);
  mover->AddComponent<Pusher>()->velocity = {50, 0};
  auto* wall = Box("Wall", {0, 0}, {4, 4});
  auto* heard = mover->AddComponent<Recorder>();
  auto* wallHeard = wall->AddComponent<Recorder>();
  Step(10);
  ASSERT_FALSE(heard->collisions.empty());
  ASSERT_FALSE(wallHeard->collisions.empty());
  const Collision2D& m = heard->collisions.front();
  EXPECT_EQ(m.gameObject, wall);
  EXPECT_EQ(m.collider, wall->GetComponent<BoxCollider2D>());
  EXPECT_EQ(m.otherCollider, mover->GetComponent<BoxCollider2D>());
  EXPECT_EQ(m.rigidbody, nullptr);
  EXPECT_EQ(m.otherRigidbody, rb);
  ASSERT_GT(m.contactCount(), 0);
  for (const auto& p : m.contacts) {
    EXPECT_NEAR(p.point.x, -2.0f, 0.3f);    // on the wall's left face
    EXPECT_NEAR(p.normal.x, -1.0f, 1e-4f);  // away from the wall, towards the mover
  }
  EXPECT_LT(m.relativeVelocity.x, 0.0f);  // the wall approaches the mover from its right
  const Collision2D& w = wallHeard->collisions.front();
  EXPECT_EQ(w.gameObject, mover);
  EXPECT_EQ(w.rigidbody, rb);
  ASSERT_GT(w.contactCount(), 0);
  EXPECT_NEAR(w.contacts[0].normal.x, 1.0f, 1e-4f);
  EXPECT_GT(w.relativeVelocity.x, 0.0f);
}

TEST_F(physicsContacts, SplitPolygonTouchesAsOneCollider) {
  // A concave outline in several convex pieces still makes one pair of events.
  auto* u = Polygon("U", {0, 0}, {{-6, -2}, {6, -2}, {6, 6}, {2, 6}, {2, 2}, {-2, 2}, {-2, 6}, {-6, 6}});
  u->GetComponent<PolygonCollider2D>()->isTrigger = true;
  auto* probe = Box("Probe", {0, 0}, {20, 1});
  Body(probe, RigidbodyType2D::Kinematic);
  auto* heard = probe->AddComponent<Recorder>();
  Step(3);
  EXPECT_EQ(Summary(heard->events), (Events{"TriggerEnter:U", "TriggerStay:U"}));
}

TEST_F(physicsContacts, ChildColliderReportsToItsObjectAndTheBodyObject) {
  auto* parent = engine.CreateObject("Parent");
  parent->transform.SetPosition(-10, 0);
  auto* rb = Body(parent, RigidbodyType2D::Kinematic);
  rb->SetVelocity({50, 0});
  auto* child = engine.CreateObject("Hitbox", parent);
  child->transform.localPosition = {3, 0, 0};
  auto* box = child->AddComponent<BoxCollider2D>();
  box->isTrigger = true;
  EXPECT_EQ(box->attachedRigidbody(), rb);
  Box("Post", {0, 0}, {2, 2});
  auto* parentHeard = parent->AddComponent<Recorder>();
  auto* childHeard = child->AddComponent<Recorder>();
  Step(7);  // the child, 3 units ahead of its parent, reaches the post; the parent would not yet
  EXPECT_EQ(Summary(childHeard->events), (Events{"TriggerEnter:Post", "TriggerStay:Post"}));
  EXPECT_EQ(parentHeard->events, childHeard->events);
  EXPECT_NEAR(child->transform.position().x, parent->transform.position().x + 3.0f, 1e-4f);
}

// ---------------------------------------------------------------- leaving the simulation

struct LeaveCase {
  const char* name;
  void (*leave)(SceneObject* mover, SceneObject* post);
  void (*back)(SceneObject* mover, SceneObject* post);
  bool postHearsExit;  // the post is still active when its contact ends
};

class LeavingTheSimulation : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheSimulation, EndsContactsAndComesBackWithEnter) {
  const auto& c = GetParam();
  auto* mover = Box("Mover", {0, 0}, {2, 2}, true);
  Body(mover, RigidbodyType2D::Kinematic);
  auto* post = Box("Post", {0, 0}, {4, 4});
  auto* moverHeard = mover->AddComponent<Recorder>();
  auto* postHeard = post->AddComponent<Recorder>();
  Step(2);
  ASSERT_EQ(Summary(moverHeard->events), (Events{"TriggerEnter:Post", "TriggerStay:Post"}));

  moverHeard->events.clear();
  postHeard->events.clear();
  c.leave(mover, post);
  EXPECT_EQ(Physics2D::OverlapPoint({1.8f, 1.8f}), nullptr);  // the post is out of the world at once
  Step(4);
  EXPECT_EQ(moverHeard->events, (Events{"TriggerExit:Post"}));
  EXPECT_EQ(postHeard->events, c.postHearsExit ? Events{"TriggerExit:Mover"} : Events{});

  moverHeard->events.clear();
  postHeard->events.clear();
  c.back(mover, post);
  Step(2);
  EXPECT_EQ(Summary(moverHeard->events), (Events{"TriggerEnter:Post", "TriggerStay:Post"}));
  EXPECT_EQ(Summary(postHeard->events), (Events{"TriggerEnter:Mover", "TriggerStay:Mover"}));
}

INSTANTIATE_TEST_SUITE_P(
    physicsWays, LeavingTheSimulation,
    ::testing::Values(
        LeaveCase{"ObjectDeactivated", [](SceneObject*, SceneObject* p) { p->SetActive(false); },
                  [](SceneObject*, SceneObject* p) { p->SetActive(true); }, false},
        LeaveCase{"ColliderDisabled",
                  [](SceneObject*, SceneObject* p) { p->GetComponent<BoxCollider2D>()->SetEnabled(false); },
                  [](SceneObject*, SceneObject* p) { p->GetComponent<BoxCollider2D>()->SetEnabled(true); }, true},
        LeaveCase{"ParentDeactivated",
                  [](SceneObject*, SceneObject* p) {
                    auto* holder = Engine::Get().CreateObject("Holder");
                    p->SetParent(holder);
                    holder->SetActive(false);
                  },
                  [](SceneObject*, SceneObject* p) { p->parent()->SetActive(true); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(physicsContacts, UnsimulatedBodyEndsItsContactsForBothSides) {
  auto* mover = Box("Mover", {0, 0}, {2, 2}, true);
  auto* rb = Body(mover, RigidbodyType2D::Kinematic);
  auto* post = Box("Post", {0, 0}, {4, 4});
  auto* moverHeard = mover->AddComponent<Recorder>();
  auto* postHeard = post->AddComponent<Recorder>();
  Step(2);
  moverHeard->events.clear();
  postHeard->events.clear();
  rb->simulated = false;
  Step(3);
  EXPECT_EQ(moverHeard->events, (Events{"TriggerExit:Post"}));
  EXPECT_EQ(postHeard->events, (Events{"TriggerExit:Mover"}));
  EXPECT_FALSE(rb->isSimulated());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), post->GetComponent<BoxCollider2D>());
  rb->simulated = true;
  Step(1);
  EXPECT_EQ(postHeard->events.back(), "TriggerEnter:Mover");
}

// ---------------------------------------------------------------- changes from inside a callback

struct Remover : Component {
  enum Mode { DestroyOther, DestroySelf, DeactivateOther } mode = DestroyOther;
  void OnTriggerEnter2D(Collider2D& other) override {
    switch (mode) {
      case DestroyOther: Engine::Get().Destroy(&other.gameObject()); break;
      case DestroySelf: Engine::Get().Destroy(&gameObject()); break;
      case DeactivateOther: other.gameObject().SetActive(false); break;
    }
  }
};

struct CallbackCase {
  const char* name;
  Remover::Mode mode;
  Events ghostHears, enemyHears;
  bool ghostExists, enemyExists;
};

class ChangesInsideACallback : public PhysicsFixture, public ::testing::WithParamInterface<CallbackCase> {};

// The ghost's handler runs first (its collider is older); what it does to either
// object is safe, and the events that follow match what is left.
TEST_P(ChangesInsideACallback, AreSafeAndEndTheContact) {
  const auto& c = GetParam();
  Events ghostSink, enemySink;
  auto* ghost = Box("Ghost", {-4, 0}, {1, 1}, true);
  Body(ghost, RigidbodyType2D::Kinematic)->SetVelocity({100, 0});
  ghost->AddComponent<Remover>()->mode = c.mode;
  ghost->AddComponent<Recorder>()->sink = &ghostSink;
  auto* enemy = Box("Enemy", {0, 0}, {2, 2});
  enemy->AddComponent<Recorder>()->sink = &enemySink;
  auto ghostRef = ghost->ref();
  auto enemyRef = enemy->ref();
  Step(2);  // they meet in the second step
  Step(5);
  EXPECT_EQ(ghostRef.exists(), c.ghostExists);
  EXPECT_EQ(enemyRef.exists(), c.enemyExists);
  EXPECT_EQ(Summary(ghostSink), c.ghostHears);
  EXPECT_EQ(Summary(enemySink), c.enemyHears);
}

INSTANTIATE_TEST_SUITE_P(
    physicsChanges, ChangesInsideACallback,
    ::testing::Values(
        // The enemy still hears this step's Enter; the ghost hears Exit as the enemy goes.
        CallbackCase{"DestroyOther",
                     Remover::DestroyOther,
                     {"TriggerEnter:Enemy", "TriggerExit:Enemy"},
                     {"TriggerEnter:Ghost"},
                     true,
                     false},
        CallbackCase{"DestroySelf",
                     Remover::DestroySelf,
                     {"TriggerEnter:Enemy"},
                     {"TriggerEnter:Ghost", "TriggerExit:Ghost"},
                     false,
                     true},
        // A deactivated object hears nothing more, not even the rest of this step.
        CallbackCase{
            "DeactivateOther", Remover::DeactivateOther, {"TriggerEnter:Enemy", "TriggerExit:Enemy"}, {}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
