// Polygon colliders: outlines Box2D cannot take as they are get split into convex
// pieces, and outlines that make no shape are refused with a warning, never an abort.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/Units.h"

namespace physics_test {
namespace {

using physics_test::operator<<;

// Suite names begin with "physics" so that `ctest -R physics` picks them.
using physicsShapes = PhysicsFixture;

// Corners half a step off the axes, so the top is a flat edge a crate can rest on.
std::vector<glm::vec2> Regular(int n, float radius) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < n; ++i) {
    float a = 2.0f * 3.14159265f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    pts.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return pts;
}

// A U: floor from y -2 to 2, arms up to y 6 at |x| 2..6; the notch is open at the top.
const std::vector<glm::vec2> kU{{-6, -2}, {6, -2}, {6, 6}, {2, 6}, {2, 2}, {-2, 2}, {-2, 6}, {-6, 6}};
// A C opening to the right, 12 corners, clockwise.
const std::vector<glm::vec2> kC{{-4, 4}, {4, 4},   {4, 2},   {-2, 2}, {-2, -2}, {4, -2},
                                {4, -4}, {-4, -4}, {-4, -1}, {-5, 0}, {-4, 1},  {-4, 3}};

struct ShapeCase {
  const char* name;
  std::vector<glm::vec2> points;
  std::vector<glm::vec2> inside, outside;  // probe points, world = local here
  float dropX;                             // a 2 × 2 crate dropped here from y 30 ...
  float restBottom;                        // ... comes to rest with its bottom at this height
};

class PolygonShapes : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PolygonShapes, CollideAlongTheirOutline) {
  const auto& c = GetParam();
  auto* poly = Polygon("Shape", {0, 0}, c.points);
  auto* collider = poly->GetComponent<PolygonCollider2D>();
  for (auto p : c.inside) EXPECT_EQ(Physics2D::OverlapPoint(p), collider) << p.x << "," << p.y;
  for (auto p : c.outside) EXPECT_EQ(Physics2D::OverlapPoint(p), nullptr) << p.x << "," << p.y;

  physics.gravity = {0, -98.1f};
  auto* crate = Box("Crate", {c.dropX, 30}, {2, 2});
  Body(crate);
  Step(150);
  EXPECT_NEAR(crate->transform.position().y - 1.0f, c.restBottom, 0.25f);  // Box2D's skin
  EXPECT_NEAR(crate->transform.position().x, c.dropX, 0.15f);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

INSTANTIATE_TEST_SUITE_P(
    physicsOutlines, PolygonShapes,
    ::testing::Values(
        ShapeCase{"TwelveCorners",
                  Regular(12, 5),
                  {{0, 0}, {4.7f, 0}, {0, -4.7f}, {3.3f, 3.3f}},
                  {{5.2f, 0}, {3.7f, 3.7f}},
                  0,
                  4.8296f},
        ShapeCase{"TwentyCorners", Regular(20, 8), {{0, 0}, {7.8f, 0}, {-5.5f, 5.5f}}, {{8.2f, 0}, {6, 6}}, 0, 7.9015f},
        ShapeCase{"ConcaveU", kU, {{0, 0}, {4, 4}, {-4, 5.5f}}, {{0, 4}, {0, 5.9f}, {0, 6.5f}}, 0, 2},
        ShapeCase{"ConcaveUArm", kU, {}, {}, 4, 6},
        ShapeCase{"ConcaveC", kC, {{0, 3}, {-3, 0}, {-4.5f, 0}, {0, -3}}, {{1, 0}, {3, 0}, {-4.5f, 2}}, 1.5f, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(physicsShapes, ConcaveOutlineHitsRaysInItsNotch) {
  Polygon("U", {0, 0}, kU);
  auto hit = Physics2D::Raycast({0, 20}, {0, -1}, 50);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
}

TEST_F(physicsShapes, PolygonTakesTheObjectsScaleAndTheOffset) {
  auto* o = Polygon("Tri", {10, 0}, {{0, 0}, {2, 0}, {0, 2}});
  o->transform.localScale = {3, 3, 1};
  o->GetComponent<PolygonCollider2D>()->offset = {1, 0};
  auto* c = o->GetComponent<PolygonCollider2D>();
  EXPECT_EQ(Physics2D::OverlapPoint({13.5f, 0.5f}), c);  // (1.17, 0.17) local, offset included
  EXPECT_EQ(Physics2D::OverlapPoint({11, 1}), nullptr);  // left of the offset outline
  EXPECT_NEAR(c->bounds().max().x, 19.0f, 1e-4f);
}

// Bounds of outlines with few points and with more than fit on the stack: the corners
// of the offset outline taken through the transform.
TEST_F(physicsShapes, PolygonBoundsSpanTheTransformedOutlineOfAnySize) {
  for (int n : {3, 16, 17, 40}) {
    SCOPED_TRACE(n);
    std::vector<glm::vec2> ring;
    for (int i = 0; i < n; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      ring.push_back({2.0f * std::cos(a), 1.0f * std::sin(a)});
    }
    auto* o = Polygon("Ring" + std::to_string(n), {5, -3}, ring);
    o->transform.localScale = {2, 3, 1};
    o->transform.localRotation = 30.0f;
    auto* c = o->GetComponent<PolygonCollider2D>();
    c->offset = {0.5f, -1.0f};
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2& p : c->LocalOutline()) {
      const glm::vec3 w = o->transform.TransformPoint(glm::vec3(p, 0.0f));
      lo = glm::min(lo, glm::vec2(w));
      hi = glm::max(hi, glm::vec2(w));
    }
    const Bounds b = c->bounds();
    EXPECT_NEAR(b.min().x, lo.x, 1e-4f);
    EXPECT_NEAR(b.min().y, lo.y, 1e-4f);
    EXPECT_NEAR(b.max().x, hi.x, 1e-4f);
    EXPECT_NEAR(b.max().y, hi.y, 1e-4f);
    // The simulated shape is the same outline, and follows it when it moves.
    const glm::vec2 centre(o->transform.TransformPoint(glm::vec3(c->offset, 0.0f)));
    EXPECT_EQ(Physics2D::OverlapPoint(centre), c);
    c->offset.x += 50.0f;
    EXPECT_EQ(Physics2D::OverlapPoint(centre), nullptr);
  }
}

// ---------------------------------------------------------------- refused outlines

struct BadCase {
  const char* name;
  std::vector<glm::vec2> points;
};

class RefusedOutlines : public PhysicsFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(RefusedOutlines, WarnAndStayOutOfTheWorld) {
  const auto& c = GetParam();
  auto* still = Polygon("Still", {0, 0}, c.points);
  auto* moving = Polygon("Moving", {50, 0}, c.points);
  Body(moving);
  Step(3);
  EXPECT_TRUE(WarnedAbout("Still"));
  EXPECT_TRUE(WarnedAbout("Moving"));
  EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {20, 20}).empty());
  EXPECT_TRUE(Physics2D::OverlapBoxAll({50, 0}, {20, 20}).empty());
  EXPECT_FALSE(Physics2D::Raycast({-20, 0.001f}, {1, 0}, 200));
  // The refusal is not repeated every step while nothing changes ...
  size_t seen = warnings.size();
  Step(3);
  EXPECT_EQ(warnings.size(), seen);
  // ... and a good outline given later is taken.
  still->GetComponent<PolygonCollider2D>()->points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), still->GetComponent<PolygonCollider2D>());
}

INSTANTIATE_TEST_SUITE_P(physicsDegenerate, RefusedOutlines,
                         ::testing::Values(BadCase{"Collinear", {{0, 0}, {1, 0}, {2, 0}, {5, 0}}},
                                           BadCase{"NearlyCollinear", {{0, 0}, {5, 0.0001f}, {10, 0}}},
                                           BadCase{"Tiny", {{0, 0}, {0.01f, 0}, {0, 0.01f}}},
                                           BadCase{"DuplicatePoints", {{0, 0}, {0, 0}, {1, 1}, {1, 1}, {0, 0}}},
                                           BadCase{"AllOnePoint", {{2, 2}, {2, 2}, {2, 2}, {2, 2}}},
                                           BadCase{"TwoPoints", {{0, 0}, {3, 3}}},
                                           BadCase{"BowTie", {{-2, -2}, {2, 2}, {2, -2}, {-2, 2}}},
                                           BadCase{"FigureEight", {{0, 0}, {2, 2}, {4, 0}, {4, 4}, {2, 2}, {0, 4}}},
                                           BadCase{"NotANumber", {{0, 0}, {1, 0}, {0, std::nanf("")}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(physicsShapes, RepeatedAndCollinearCornersOfAGoodOutlineAreCleanedSilently) {
  auto* o = Polygon("Square", {0, 0}, {{-1, -1}, {-1, -1}, {0, -1}, {1, -1}, {1, 1}, {1, 1}, {-1, 1}});
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), o->GetComponent<PolygonCollider2D>());
  EXPECT_TRUE(warnings.empty());
}

TEST_F(physicsShapes, EmptyBoxIsRefusedWithAWarning) {
  auto* o = Box("Flat", {0, 0}, {0, 0});
  Body(o);
  Step(2);
  EXPECT_TRUE(WarnedAbout("Flat"));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  o->GetComponent<BoxCollider2D>()->size = {2, 2};
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), o->GetComponent<BoxCollider2D>());
}

// The shortcut for outlines taken as they are gives exactly what every step of the
// split gives, and the quick question answers as the full check does: for outlines
// each step would change or refuse, and for many random ones sitting on the welding
// and flatness limits.
TEST(physicsOutlineCheck, TheShortcutForGoodOutlinesGivesWhatEveryStepGives) {
  using Points = std::vector<glm::vec2>;
  const float weld = PolygonCollider2D::WeldDistance();
  auto agree = [](const Points& pts, const std::string& what) {
    std::vector<b2Vec2> outline;
    for (glm::vec2 p : pts) outline.push_back(engine::physics_units::ToB2(p));
    const auto full = engine::physics_detail::MakeConvexPiecesStepByStep(outline);
    const auto quick = engine::physics_detail::MakeConvexPieces(outline);
    EXPECT_EQ(quick.problem, full.problem) << what;
    EXPECT_EQ(quick.dropped, full.dropped) << what;
    EXPECT_EQ(quick.pieces.size(), full.pieces.size()) << what;
    for (size_t i = 0; i < std::min(quick.pieces.size(), full.pieces.size()); ++i) {
      EXPECT_EQ(quick.pieces[i].size(), full.pieces[i].size()) << what;
      for (size_t k = 0; k < std::min(quick.pieces[i].size(), full.pieces[i].size()); ++k) {
        EXPECT_EQ(quick.pieces[i][k].x, full.pieces[i][k].x) << what;
        EXPECT_EQ(quick.pieces[i][k].y, full.pieces[i][k].y) << what;
      }
    }
    const bool asIs =
        full.problem.empty() && full.dropped == 0 && full.pieces.size() == 1 && full.pieces[0].size() == pts.size();
    EXPECT_EQ(PolygonCollider2D::TakesAsIs(pts), asIs) << what;
    EXPECT_EQ(PolygonCollider2D::CheckOutline(pts).takenAsIs(), asIs) << what;
    return asIs && !::testing::Test::HasFailure();
  };
  struct Case {
    const char* what;
    Points points;
    bool takenAsIs;
  };
  const Case cases[] = {
      {"a square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, true},
      {"a square, clockwise", {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, true},
      {"an octagon", Regular(8, 3.0f), true},
      {"a nonagon, over the corner limit", Regular(9, 3.0f), false},
      {"a repeated corner", {{-1, -1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, false},
      {"a corner on its neighbours' line", {{-1, -1}, {0, -1}, {1, -1}, {1, 1}, {-1, 1}}, false},
      {"two corners a weld apart", {{-1, -1}, {1, -1}, {1, 1}, {1 - 0.5f * weld, 1}, {-1, 1}}, false},
      {"a concave U", kU, false},
      {"a bow tie", {{-2, -2}, {2, 2}, {2, -2}, {-2, 2}}, false},
      {"tiny", {{0, 0}, {0.01f, 0}, {0, 0.01f}}, false},
      {"two points", {{0, 0}, {3, 3}}, false},
      {"not a number", {{0, 0}, {1, 0}, {0, std::nanf("")}}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(agree(c.points, c.what), c.takenAsIs) << c.what;
  // Jittered regular outlines a few welds across, so that corners come near each
  // other and near their neighbours' lines, with now and then a corner pushed inwards.
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  int taken = 0, refused = 0;
  for (int i = 0; i < 4000 && !HasFailure(); ++i) {
    const int n = 3 + static_cast<int>(rng() % 7);
    const float radius = weld * (1.0f + 40.0f * unit(rng) * unit(rng));
    Points pts = Regular(n, radius);
    for (auto& p : pts) p += glm::vec2(unit(rng) - 0.5f, unit(rng) - 0.5f) * (weld * 2.0f * unit(rng));
    if (rng() % 5 == 0) pts[rng() % pts.size()] *= 0.3f;
    (agree(pts, "random outline " + std::to_string(i)) ? taken : refused)++;
  }
  // Both answers came up often, so the agreement means something.
  EXPECT_GT(taken, 400);
  EXPECT_GT(refused, 400);
}

}  // namespace
}  // namespace physics_test
