// Ray casts, overlaps, distances and bounds, in world units.
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using physics_test::operator<<;

// Suite names begin with "physics" so that `ctest -R physics` picks them.
using physicsQueries = PhysicsFixture;

// A layer index, not a mask. Queries take the bit 1u << kEnemy, which is 256.
constexpr int kEnemy = 8;

// Keeps the order of the hits, so comparing the result with a list checks the sorting as well as
// the set. Each hit must carry a collider, since it is dereferenced here.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.collider->gameObject().name);
  return out;
}

// ---------------------------------------------------------------- ray casts

struct RayCase {
  const char* name;
  uint32_t mask;
  // Must not be zero: the test divides by it to get the expected fraction.
  float distance;
  // Nearest first. An empty list also means that the single Raycast must miss.
  std::vector<std::string> expected;
};

class RaycastAllTest : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {
 protected:
  // Built out of order and never stepped: the cast must bring the world up to date.
  void SetUp() override {
    Physics2D::SetLayerName(kEnemy, "Enemy");
    // The boxes on the ray's line are 2 wide, so each left face is at its centre minus 1: 4, 9,
    // 14, 19 and 29 going right from the origin.
    Box("Enemy30", {30, 0}, {2, 2}, false, kEnemy);
    Box("Enemy10", {10, 0}, {2, 2}, true, kEnemy);  // a trigger: rays see it
    Body(Box("Enemy20", {20, 0}, {2, 2}, false, kEnemy), RigidbodyType2D::Kinematic);
    Box("Plain5", {5, 0}, {2, 2});
    // On the same layer as the other enemies, so only the ray's direction can rule it out. "Above"
    // does the same for height: it spans y 9 to 11, and the ray runs along y = 0.
    Box("Behind", {-10, 0}, {2, 2}, false, kEnemy);
    Box("Hidden15", {15, 0}, {2, 2}, false, 2);  // "Ignore Raycast"
    Box("Above", {25, 10}, {2, 2}, false, kEnemy);
  }
};

TEST_P(RaycastAllTest, ReturnsHitsNearestFirstWithinTheMask) {
  const auto& c = GetParam();
  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, c.distance, c.mask);
  EXPECT_EQ(Names(hits), c.expected);
  for (const auto& h : hits) {
    // The ray starts at x = 0 and runs along +x, so the face's x is both the hit point and the
    // distance. For Enemy10 on a ray of 100 that is 9, a fraction of 0.09.
    float leftFace = h.collider->bounds().min().x;
    EXPECT_NEAR(h.point.x, leftFace, 1e-3f);
    EXPECT_NEAR(h.point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(h.distance, leftFace, 1e-3f);
    EXPECT_NEAR(h.fraction, leftFace / c.distance, 1e-5f);
    EXPECT_NEAR(h.normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(h.gameObject(), &h.collider->gameObject());
  }
  auto nearest = Physics2D::Raycast({0, 0}, {1, 0}, c.distance, c.mask);
  if (c.expected.empty())
    EXPECT_FALSE(nearest);
  else
    EXPECT_EQ(nearest.collider, hits.front().collider);
}

// The masks differ by what they let through: bit 0 is the layer Box uses by default, and only
// AllLayers shows Hidden15. ShortRay ends at 12, past the faces at 4 and 9 but before the one at
// 14.
INSTANTIATE_TEST_SUITE_P(
    physicsMasks, RaycastAllTest,
    ::testing::Values(
        RayCase{"EnemyLayer", 1u << kEnemy, 100, {"Enemy10", "Enemy20", "Enemy30"}},
        RayCase{"DefaultLayer", 1u, 100, {"Plain5"}},
        RayCase{
            "DefaultRaycastLayers", Physics2D::DefaultRaycastLayers, 100, {"Plain5", "Enemy10", "Enemy20", "Enemy30"}},
        RayCase{"AllLayers", Physics2D::AllLayers, 100, {"Plain5", "Enemy10", "Hidden15", "Enemy20", "Enemy30"}},
        RayCase{"ShortRay", Physics2D::AllLayers, 12, {"Plain5", "Enemy10"}}, RayCase{"EmptyMask", 0u, 100, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Raycast finds RaycastAll's first hit on its own: over random fields of overlapping,
// touching and rotated boxes (ties included, some rays starting inside one, some of
// length zero) both agree on the collider, the point, the normal and the fraction.
TEST_F(physicsQueries, RaycastIsRaycastAllsFirstHit) {
  // A fixed seed gives the same raw numbers each run, so a failing ray index from SCOPED_TRACE can
  // be met again with the same build. The draws feed one another: adding or removing one changes
  // the boxes and rays after it.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> at(-20.0f, 20.0f), size(0.5f, 6.0f), turn(0.0f, 90.0f);
  std::vector<SceneObject*> boxes;
  // The first twin comes at i = 3, so boxes.back() exists by then. A twin's layer, i % 3, always
  // differs from its predecessor's, so a mask of one layer sees at most one of the two, and exact
  // ties arise only under AllLayers.
  for (int i = 0; i < 40; ++i) {
    // Every fourth box repeats the one before it exactly: equal hits, met in turn.
    SceneObject* o = (i % 4 == 3) ? Box("Twin" + std::to_string(i), glm::vec2(boxes.back()->transform.position()),
                                        boxes.back()->GetComponent<BoxCollider2D>()->size, false, i % 3)
                                  : Box("Box" + std::to_string(i), {at(rng), at(rng)}, {size(rng), size(rng)},
                                        i % 5 == 0, i % 3);
    if (i % 4 != 3 && i % 2) o->transform.SetRotation(turn(rng));
    // Has to run before push_back, while boxes.back() is still the box being copied.
    if (i % 4 == 3) o->transform.SetRotation(boxes.back()->transform.rotation());
    boxes.push_back(o);
  }
  int hitsSeen = 0;
  for (int ray = 0; ray < 400; ++ray) {
    SCOPED_TRACE(ray);
    glm::vec2 from{at(rng), at(rng)};
    // Four times a turn of 0 to 90 degrees covers the full circle, then becomes radians.
    const float a = turn(rng) * 4.0f * 3.14159265f / 180.0f;
    const glm::vec2 dir{std::cos(a), std::sin(a)};
    // Every tenth ray has length zero; the rest reach up to 40 units.
    const float distance = ray % 10 == 0 ? 0.0f : std::abs(at(rng)) * 2.0f;
    // Two rays in three look at layer 1 or layer 2 alone. Boxes on layer 0 are met only by the
    // AllLayers rays.
    const uint32_t mask = ray % 3 == 0 ? Physics2D::AllLayers : (1u << (ray % 3));
    const auto all = Physics2D::RaycastAll(from, dir, distance, mask);
    const RaycastHit2D one = Physics2D::Raycast(from, dir, distance, mask);
    ASSERT_EQ(static_cast<bool>(one), !all.empty());
    if (all.empty()) continue;
    ++hitsSeen;
    // Exact equality on purpose, with no tolerance: both queries must pick the same collider among
    // ties and arrive at the same floats.
    EXPECT_EQ(one.collider, all.front().collider);
    EXPECT_EQ(one.point, all.front().point);
    EXPECT_EQ(one.normal, all.front().normal);
    EXPECT_EQ(one.fraction, all.front().fraction);
    EXPECT_EQ(one.distance, all.front().distance);
  }
  EXPECT_GT(hitsSeen, 100);  // the field is dense enough to test something
}

TEST_F(physicsQueries, RayStartingInsideAColliderHitsItAtTheOrigin) {
  Box("Around", {0, 0}, {4, 4});
  Box("Ahead", {10, 0}, {2, 2});
  // The direction has length 2, yet distances stay in world units: Ahead's face at 9 is 8.5 from
  // the start at 0.5, not 4.25.
  auto hits = Physics2D::RaycastAll({0.5f, 0}, {2, 0}, 50);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Around", "Ahead"}));
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].fraction, 0.0f);
  EXPECT_EQ(hits[0].point, glm::vec2(0.5f, 0));
  EXPECT_NEAR(hits[1].distance, 8.5f, 1e-3f);
}

TEST_F(physicsQueries, RaysFollowTeleportedAndRotatedColliders) {
  auto* wall = Box("Wall", {10, 0}, {2, 2});
  Step(1);
  // There is no Step between this move and the cast, so the query itself has to pick up the new
  // transform. The face is now at 40 - 1 = 39.
  wall->transform.SetPosition(40, 0);  // game code moves a static collider
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 100).distance, 39.0f, 1e-3f);
  wall->transform.SetRotation(45.0f);  // corner first now: half-diagonal √2
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 100).distance, 40.0f - std::sqrt(2.0f), 1e-3f);
}

TEST_F(physicsQueries, DisabledCollidersAndDegenerateRaysHitNothing) {
  auto* wall = Box("Wall", {10, 0}, {2, 2});
  // Shows that the wall can be hit at all, so the misses below come from the changed ray or the
  // disabled collider.
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 100));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 100));  // no direction
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 5));    // too short
  wall->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100));
}

// ---------------------------------------------------------------- overlaps and distance

TEST_F(physicsQueries, OverlapPointAndBoxFindCollidersInTheMask) {
  // GetMask below looks the layer up by name, so the name has to be set first.
  Physics2D::SetLayerName(kEnemy, "Enemy");
  auto* a = Box("A", {0, 0}, {2, 2}, true, kEnemy);
  auto* b = Box("B", {5, 0}, {2, 2});
  auto* ca = a->GetComponent<BoxCollider2D>();
  auto* cb = b->GetComponent<BoxCollider2D>();
  // A spans -1 to 1 on both axes: 0.9 is inside and 1.1 is outside.
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), ca);
  EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, Physics2D::GetMask({"Enemy"})), nullptr);
  EXPECT_TRUE(ca->OverlapPoint({-0.9f, 0}));
  EXPECT_FALSE(cb->OverlapPoint({0, 0}));

  // The query box spans x 0.5 to 4.5, which reaches A's right face at 1 and B's left face at 4.
  auto both = Physics2D::OverlapBoxAll({2.5f, 0}, {4, 1});
  // The order of overlap results is not part of this test, so both lists are sorted by pointer
  // before comparing.
  std::sort(both.begin(), both.end());
  std::vector<Collider2D*> expected{ca, cb};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(both, expected);
  // At 2.8 wide the box spans 1.1 to 3.9 and fits between the faces at 1 and 4.
  EXPECT_EQ(Physics2D::OverlapBox({2.5f, 0}, {2.8f, 1}), nullptr);  // the gap between them
  EXPECT_EQ(Physics2D::OverlapBox({2.5f, 0}, {4, 1}, 0, 1u), cb);
  // Turned 90°, the 4 × 1 box no longer reaches either.
  EXPECT_TRUE(Physics2D::OverlapBoxAll({2.5f, 0}, {4, 1}, 90).empty());
}

struct DistanceCase {
  const char* name;
  // A sits at the origin, so this is also the direction from A to B, which the normal check relies
  // on.
  glm::vec2 bPos;
  float bRotation;
  float expected;
  bool overlapped;
};

class DistanceTest : public PhysicsFixture, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(DistanceTest, MeasuresTheGapBetweenOutlines) {
  const auto& c = GetParam();
  auto* a = Box("A", {0, 0}, {2, 2});
  auto* b = Box("B", c.bPos, {2, 2}, true);
  Body(b, RigidbodyType2D::Kinematic);
  // Set after the body is added and with no step taken, so Distance has to measure the pose as it
  // is now.
  b->transform.SetRotation(c.bRotation);
  auto d = Physics2D::Distance(*a->GetComponent<BoxCollider2D>(), *b->GetComponent<BoxCollider2D>());
  ASSERT_TRUE(d.isValid);
  EXPECT_EQ(d.isOverlapped, c.overlapped);
  EXPECT_NEAR(d.distance, c.expected, 1e-3f);
  // For overlapping pairs only the flag and the zero distance are checked, not the points or the
  // normal.
  if (!c.overlapped) {
    EXPECT_NEAR(glm::length(d.pointB - d.pointA), c.expected, 1e-3f);
    EXPECT_GT(glm::dot(d.normal, c.bPos), 0.0f);
  }
}

// Each box reaches 1 from its centre, so Apart is 5 - 1 - 1 = 3. Turned by 45 degrees, B reaches
// √2 instead, giving 6 - 1 - √2, about 3.59. Touching shares the face x = 1 and counts as
// overlapped, at distance 0.
INSTANTIATE_TEST_SUITE_P(physicsGaps, DistanceTest,
                         ::testing::Values(DistanceCase{"Apart", {5, 0}, 0, 3, false},
                                           DistanceCase{"Above", {0, 10.5f}, 0, 8.5f, false},
                                           DistanceCase{"CornerFirst", {6, 0}, 45, 5 - std::sqrt(2.0f), false},
                                           DistanceCase{"Touching", {2, 0}, 0, 0, true},
                                           DistanceCase{"Overlapping", {1, 0.5f}, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(physicsQueries, DistanceToAColliderOutOfTheWorldIsInvalid) {
  auto* a = Box("A", {0, 0}, {2, 2});
  auto* b = Box("B", {5, 0}, {2, 2});
  // With B active the gap would be 3. The result is marked invalid instead, so callers need to
  // look at isValid before using the distance.
  b->SetActive(false);
  auto d = Physics2D::Distance(*a->GetComponent<BoxCollider2D>(), *b->GetComponent<BoxCollider2D>());
  EXPECT_FALSE(d.isValid);
}

// ---------------------------------------------------------------- bounds

struct BoundsCase {
  const char* name;
  // Size and offset are in the object's own space, before scale and rotation; min and max below
  // are world corners for an object at (10, 20).
  glm::vec2 size, offset, scale;
  float rotation;
  glm::vec2 min, max;
};

class BoundsTest : public PhysicsFixture, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoundsTest, FollowSizeOffsetScaleAndRotation) {
  const auto& c = GetParam();
  auto* o = Box("O", {10, 20}, c.size);
  auto* box = o->GetComponent<BoxCollider2D>();
  box->offset = c.offset;
  o->transform.localScale = {c.scale.x, c.scale.y, 1};
  o->transform.localRotation = c.rotation;
  Bounds b = box->bounds();
  EXPECT_NEAR(b.min().x, c.min.x, 1e-4f);
  EXPECT_NEAR(b.min().y, c.min.y, 1e-4f);
  EXPECT_NEAR(b.max().x, c.max.x, 1e-4f);
  EXPECT_NEAR(b.max().y, c.max.y, 1e-4f);
  EXPECT_NEAR(b.center.x, (c.min.x + c.max.x) / 2, 1e-4f);
  EXPECT_NEAR(b.size().y, c.max.y - c.min.y, 1e-4f);
  // The simulated shape agrees with the bounds: just inside the max corner's faces.
  glm::vec2 inside = glm::vec2(b.center) + glm::vec2(b.extents) * 0.98f;
  // A turned box need not fill the corners of its bounds, so the point is tested only without
  // rotation.
  if (c.rotation == 0.0f) {
    EXPECT_EQ(Physics2D::OverlapPoint(inside), box);
  }
}

// Scale applies to the offset too. Scaled: the centre is 10 + 1 × 2 = 12 and the half width 4 × 2
// / 2 = 4, giving x 8 to 16. Mirrored: the offset flips, so the centre is 9 and x runs 7 to 11,
// with min still below max.
INSTANTIATE_TEST_SUITE_P(physicsShapes, BoundsTest,
                         ::testing::Values(BoundsCase{"Plain", {4, 2}, {0, 0}, {1, 1}, 0, {8, 19}, {12, 21}},
                                           BoundsCase{"Offset", {4, 2}, {1, -1}, {1, 1}, 0, {9, 18}, {13, 20}},
                                           BoundsCase{"Scaled", {4, 2}, {1, 0}, {2, 3}, 0, {8, 17}, {16, 23}},
                                           BoundsCase{"Turned", {4, 2}, {0, 0}, {1, 1}, 90, {9, 18}, {11, 22}},
                                           BoundsCase{"Mirrored", {4, 2}, {1, 0}, {-1, 1}, 0, {7, 19}, {11, 21}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- syncs per frame

// Casts a ray to the right each frame (as every attacking enemy does) and measures
// its distance to what it hits.
struct Seeker : Component {
  uint32_t mask = ~0u;
  // Stays -1 when the ray hits nothing, which no real distance can equal.
  float hitDistance = -1.0f;
  float boxDistance = -1.0f;
  Collider2D* target = nullptr;
  void Update() override {
    // The ray starts inside the object's own box, so the mask has to leave out the seeker's layer
    // or it would hit itself at distance 0.
    RaycastHit2D hit = Physics2D::Raycast(glm::vec2(transform().position()), {1, 0}, 1000.0f, mask);
    hitDistance = hit ? hit.distance : -1.0f;
    // Needs a BoxCollider2D on the same object whenever a target is set, as the pointer is
    // dereferenced.
    if (target) boxDistance = Physics2D::Distance(*target, *GetComponent<BoxCollider2D>()).distance;
  }
};

// Moves its object in Update, before the seekers made after it look.
struct Mover : Component {
  glm::vec2 to{0.0f};
  bool go = false;
  void Update() override {
    if (go) transform().SetPosition(to.x, to.y);
  }
};

using physicsSyncs = PhysicsFixture;

TEST_F(physicsSyncs, QueriesOfAFrameShareTheStepsSync) {
  Physics2D::SetLayerName(kEnemy, "Enemy");
  auto* wall = Box("Wall", {100, 0}, {2, 20}, false, kEnemy);
  // Added before any seeker exists, so that its Update moves the wall before they look.
  auto* mover = wall->AddComponent<Mover>();
  std::vector<Seeker*> seekers;
  for (int i = 0; i < 40; ++i) {
    // The seekers stand in five rows, y 0 to 4, and the wall spans y -10 to 10, so each ray meets
    // it.
    auto* o = Box("Seeker" + std::to_string(i), {0, static_cast<float>(i % 5)}, {1, 1});
    Body(o, RigidbodyType2D::Kinematic);
    auto* s = o->AddComponent<Seeker>();
    s->mask = 1u << kEnemy;
    s->target = wall->GetComponent<BoxCollider2D>();
    seekers.push_back(s);
  }
  Step();  // the new colliders join the world
  for (int frame = 0; frame < 3; ++frame) {
    // Each frame makes 80 queries, a ray and a distance for each of the 40 seekers, yet the count
    // may rise by only one.
    long long before = physics.fullSyncCount();
    Step();
    EXPECT_EQ(physics.fullSyncCount() - before, 1) << "frame " << frame;
  }
  EXPECT_NEAR(seekers.back()->hitDistance, 99.0f, 1e-3f);

  // Moved by game code after the step: every later query of the frame sees it there.
  mover->to = {50, 0};
  mover->go = true;
  long long before = physics.fullSyncCount();
  Step();
  // Moving an existing collider in the middle of a frame must not cost a second full sync, though
  // the checks below need its new place.
  EXPECT_EQ(physics.fullSyncCount() - before, 1);
  for (auto* s : seekers) {
    // The wall's left face is now at 50 - 1 = 49. The box distance is half a unit less, because
    // the seeker's own box reaches 0.5 towards it.
    EXPECT_NEAR(s->hitDistance, 49.0f, 1e-3f);
    EXPECT_NEAR(s->boxDistance, 48.5f, 1e-3f);
  }
}

TEST_F(physicsSyncs, AColliderMadeBetweenStepsIsFoundByTheNextQuery) {
  Physics2D::SetLayerName(kEnemy, "Enemy");
  Box("Far", {100, 0}, {2, 2}, false, kEnemy);
  Step();
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 1000.0f, 1u << kEnemy).distance, 99.0f, 1e-3f);
  // Taken after a step and a query, so the syncs owed to Far are already counted.
  long long before = physics.fullSyncCount();
  auto* near = Box("Near", {10, 0}, {2, 2}, false, kEnemy);
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 1000.0f, 1u << kEnemy);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), near);
  EXPECT_EQ(physics.fullSyncCount() - before, 1);  // the new collider asked for one
  // The result is dropped on purpose: this cast is made only to see whether the count moves.
  Physics2D::Raycast({0, 0}, {1, 0}, 1000.0f, 1u << kEnemy);
  EXPECT_EQ(physics.fullSyncCount() - before, 1);  // nothing came or went since
  // With Near gone, and again no step between, the ray must reach Far's face at 99 once more.
  near->SetActive(false);
  EXPECT_NEAR(Physics2D::Raycast({0, 0}, {1, 0}, 1000.0f, 1u << kEnemy).distance, 99.0f, 1e-3f);
}

}  // namespace
}  // namespace physics_test
