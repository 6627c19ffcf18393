/*
 * Checks how SceneObjectUtil hands out and takes back copies of templates. Copies that carry a
 * RecycleSceneObject are pooled: they sit under a holder object, are switched off on removal and
 * are handed out again later. Copies without one are built anew and really destroyed. Counter
 * components record the Restart and Shutdown calls a pooled copy receives, and the delayed cases
 * step the engine to see when a removal takes effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/world/IRecycle.h"
#include "game/world/ObjectPool.h"
#include "game/world/RecycleSceneObject.h"
#include "game/world/SceneObjectUtil.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

// Records the pool's calls into it.
struct Counter : engine::Component, IRecycle {
  std::vector<std::string>* log = nullptr;
  int restarts = 0, shutdowns = 0;
  void Restart() override { restarts++; }
  void Shutdown() override { shutdowns++; }
};

struct PoolTest : testing::GameFixture {
  // Two Counters on one object show that the calls reach more than the first recyclable component.
  engine::Template ring{"Ring", [](engine::SceneObject& o) {
                          o.AddComponent<RecycleSceneObject>();
                          o.AddComponent<Counter>();
                          o.AddComponent<Counter>();
                        }};
  engine::Template plain{"Plain", [](engine::SceneObject& o) {
                           o.transform.localRotation = 30.0f;
                           o.transform.localScale = {2, 2, 1};
                         }};
  // Pools are reached through static functions rather than the engine, so they are forgotten here
  // before a test uses its fresh engine.
  PoolTest() { SceneObjectUtil::ResetPools(); }
  // Matches the exact name. The pointers are borrowed from the engine, which owns the objects.
  std::vector<engine::SceneObject*> Holders(const std::string& name) {
    std::vector<engine::SceneObject*> out;
    for (auto& o : engine.objects())
      if (o->name == name) out.push_back(o.get());
    return out;
  }
};

TEST_F(PoolTest, RequestsWithoutFreeCopiesGrowOneHolder) {
  auto* a = SceneObjectUtil::Instantiate(ring, {1, 0, 0});
  auto* b = SceneObjectUtil::Instantiate(ring, {2, 0, 0});
  ASSERT_NE(a, b);
  auto holders = Holders("RingObjectPool");
  ASSERT_EQ(holders.size(), 1u);
  EXPECT_EQ(a->parent(), holders[0]);
  EXPECT_EQ(b->parent(), holders[0]);
  // Searching backwards from position 0 can match only there, so this tests that the name starts
  // with "Ring".
  EXPECT_EQ(a->name.rfind("Ring", 0), 0u);
  EXPECT_TRUE(a->activeSelf() && b->activeSelf());
  EXPECT_EQ(b->transform.position(), glm::vec3(2, 0, 0));
  for (auto* c : a->GetComponents<Counter>()) EXPECT_EQ(c->restarts, 1);
}

// With first and third free and second in use, the search ends at third. It places each free copy
// it considers, which is why first moves to (5, 6, 0) while staying inactive.
TEST_F(PoolTest, TheLastFreeCopyIsHandedOut) {
  auto* first = SceneObjectUtil::Instantiate(ring, {0, 0, 0});
  auto* second = SceneObjectUtil::Instantiate(ring, {0, 0, 0});
  auto* third = SceneObjectUtil::Instantiate(ring, {0, 0, 0});
  SceneObjectUtil::Destroy(first);
  SceneObjectUtil::Destroy(third);
  EXPECT_FALSE(first->activeSelf());
  auto* got = SceneObjectUtil::Instantiate(ring, {5, 6, 0});
  EXPECT_EQ(got, third);
  EXPECT_TRUE(third->activeSelf());
  EXPECT_FALSE(first->activeSelf()) << "passed-over copies stay free";
  EXPECT_EQ(first->transform.position(), glm::vec3(5, 6, 0)) << "but are moved to the requested place";
  EXPECT_TRUE(second->activeSelf());
  for (auto* c : third->GetComponents<Counter>()) {
    // The third copy was restarted when made, shut down once and restarted when reused. The two
    // removals below bring its shutdowns from 1 to 3.
    EXPECT_EQ(c->shutdowns, 1);
    EXPECT_EQ(c->restarts, 2);
  }
  SceneObjectUtil::Destroy(third);
  SceneObjectUtil::Destroy(third);
  for (auto* c : third->GetComponents<Counter>()) EXPECT_EQ(c->shutdowns, 3) << "a second removal shuts down again";
}

TEST_F(PoolTest, ResetPoolsStartsNewHolders) {
  auto* old = SceneObjectUtil::Instantiate(ring, {0, 0, 0});
  SceneObjectUtil::Destroy(old);
  SceneObjectUtil::ResetPools();
  auto* fresh = SceneObjectUtil::Instantiate(ring, {0, 0, 0});
  EXPECT_NE(fresh, old) << "copies of a forgotten pool are never reused";
  // The old holder stays in the scene with its inactive copy, so two objects now bear the same
  // name.
  EXPECT_EQ(Holders("RingObjectPool").size(), 2u);
  EXPECT_FALSE(old->activeSelf());
}

TEST_F(PoolTest, CollectsRecyclableComponentsInOrder) {
  auto* copy = SceneObjectUtil::Instantiate(ring, {0, 0, 0});
  auto* r = copy->GetComponent<RecycleSceneObject>();
  auto counters = copy->GetComponents<Counter>();
  // The RecycleSceneObject does not list itself, and the order is that of GetComponents.
  ASSERT_EQ(r->recycleComponents.size(), 2u);
  EXPECT_EQ(r->recycleComponents[0], static_cast<IRecycle*>(counters[0]));
  EXPECT_EQ(r->recycleComponents[1], static_cast<IRecycle*>(counters[1]));
}

TEST_F(PoolTest, PlainTemplatesAreCopiedAndDestroyed) {
  auto* copy = SceneObjectUtil::Instantiate(plain, {4, 0, 0});
  EXPECT_EQ(copy->transform.localRotation, 30.0f) << "the copy keeps the template's rotation";
  EXPECT_EQ(copy->transform.localScale, glm::vec3(2, 2, 1));
  EXPECT_TRUE(Holders("PlainObjectPool").empty());
  // The handle turns false once the object is gone, whereas the raw pointer may not be used after
  // the step. Removing a null object must do nothing.
  auto ref = copy->ref();
  SceneObjectUtil::Destroy(copy);
  SceneObjectUtil::Destroy(nullptr);
  Step(1);
  EXPECT_FALSE(ref);
}

struct DelayCase {
  const char* name;
  bool pooled;
  float scale;
  // Counted from a requested delay of one second: a pooled copy goes at 0.9, a plain one at 1.0.
  double goneAfterGameSeconds;
};

class DelayedRemoval : public PoolTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedRemoval, PooledCopiesGoATenthEarlyInGameTime) {
  const auto& c = GetParam();
  engine::Time::SetTimeScale(c.scale);
  auto* obj = SceneObjectUtil::Instantiate(c.pooled ? ring : plain, {0, 0, 0});
  auto ref = obj->ref();
  SceneObjectUtil::Destroy(obj, 1.0f);
  // A plain copy ceases to exist while a pooled one is only switched off. The handle is tested
  // first, so a destroyed object is never dereferenced.
  auto gone = [&] { return !ref || !ref->activeSelf(); };
  // Real seconds = game seconds / scale; step just short of it, then past it.
  double real = c.goneAfterGameSeconds / c.scale;
  // At scale 0.25 the 0.9 game seconds take 3.6 real ones: the checks fall at 3.55 and 3.65.
  StepSeconds(real - 0.05);
  EXPECT_FALSE(gone()) << "still there just before";
  StepSeconds(0.1);
  EXPECT_TRUE(gone());
}

INSTANTIATE_TEST_SUITE_P(Cases, DelayedRemoval,
                         ::testing::Values(DelayCase{"pooled", true, 1.0f, 0.9},
                                           DelayCase{"pooled_slowmo", true, 0.25f, 0.9},
                                           DelayCase{"plain", false, 1.0f, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolTest, PutAwayBeforeTheDelayCancelsIt) {
  auto* obj = SceneObjectUtil::Instantiate(ring, {0, 0, 0});
  SceneObjectUtil::Destroy(obj, 1.0f);
  StepSeconds(0.3);
  SceneObjectUtil::Destroy(obj);
  auto* again = SceneObjectUtil::Instantiate(ring, {0, 0, 0});
  ASSERT_EQ(again, obj);
  // At 0.3 seconds the first removal had 0.6 left of its 0.9, so if it were still pending it would
  // fire within this step.
  StepSeconds(1.0);
  EXPECT_TRUE(obj->activeSelf()) << "the stopped delayed removal does not fire on the reused copy";
}

}  // namespace
}  // namespace zanshin
