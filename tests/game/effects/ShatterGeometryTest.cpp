/*
 * Checks the geometry of the breaking-screen effect: a ring-and-spoke generator, polygon clipping
 * and triangulation are pinned by small tables of known answers, then a seeded random sweep runs
 * the generator on whole screens. A generator is constructed, seeded, given a physics scale where
 * one matters, and told to GenerateShatter before its rings, vertices or pieces are read. The
 * sweep draws a ShatterCase per screen, measures each piece with the helpers here and the engine's
 * own collider check, and collects all complaints about a screen into one failure.
 */
#include "game/effects/ShatterGeometry.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics/PolygonCollider2D.h"

namespace zanshin {
namespace {

using Points = std::vector<glm::vec2>;

// Shoelace sum in pixels squared, positive or negative according to winding. The triangle (0,0),
// (4,0), (0,3) gives 0.5 * 12 = 6, and the same points reversed give -6. Coordinates are widened
// before multiplying, because float products on screens tens of thousands of pixels wide would
// lose the small differences the area checks look for. An empty list gives 0, as the modulo is
// never reached.
double SignedArea(const Points& pts) {
  double a = 0.0;
  for (size_t i = 0, n = pts.size(); i < n; ++i)
    a += static_cast<double>(pts[i].x) * pts[(i + 1) % n].y - static_cast<double>(pts[(i + 1) % n].x) * pts[i].y;
  return 0.5 * a;
}

// Ignores order, so callers need not know at which corner a clipped polygon starts. A distance
// equal to tol still counts, and an empty list holds nothing.
bool HasPointNear(const Points& pts, glm::vec2 p, float tol = 1e-3f) {
  return std::any_of(pts.begin(), pts.end(), [&](glm::vec2 q) { return glm::distance(p, q) <= tol; });
}

// ------------------------------------------------------------------ rings and spokes

TEST(ShatterGenerator, CentreImpactRingsStepByATenthOfTheRoundedHalfDiagonal) {
  // Half the diagonal of 1920x1080 is about 1101.45, rounded to 1101, so rings step by 110.1 and
  // the eleventh stands at 1211.1, past the corners.
  ShatterGenerator g(1920, 1080, {960.0f, 540.0f}, 10, 10, 0.0f, 0.5f);
  g.Seed(1);
  g.GenerateShatter();
  // Asking for 10 rings gives 11 circles. Both checks are fatal because the loop below indexes
  // eleven radii.
  ASSERT_EQ(g.Circles, 11);
  ASSERT_EQ(g.Radii().size(), 11u);
  for (int i = 0; i < 11; ++i)
    EXPECT_NEAR(g.Radii()[static_cast<size_t>(i)], 110.1f * static_cast<float>(i + 1), 1e-3f) << i;
}

TEST(ShatterGenerator, BreakQuadsChanceDecidesBetweenQuadsAndPairsOfTriangles) {
  struct Case {
    float chance;
    int pieces;  // 10 fan triangles plus 10 rings of 10 cells
  } cases[] = {{0.0f, 10 + 100}, {1.0f, 10 + 200}};
  // Only the two extremes are tried, since a chance in between would make the count depend on the
  // seed. At 0 each of the 100 cells stays whole, giving 110 pieces; at 1 each is halved, giving
  // 210.
  for (const auto& c : cases) {
    // Unjittered, so no cell is bent enough to need splitting for its own sake.
    ShatterGenerator g(1920, 1080, {700.0f, 300.0f}, 10, 10, 0.0f, c.chance);
    g.Seed(7);
    g.GenerateShatter();
    EXPECT_EQ(g.webPieceCount(), c.pieces) << c.chance;
  }
}

TEST(ShatterGenerator, WithoutJitterEverySpokeIsOneStraightRay) {
  // A large physics scale keeps the snapping of points onto the screen's border
  // under a fifth of a pixel.
  ShatterGenerator g(1920, 1080, {400.0f, 800.0f}, 10, 10, 0.0f, 0.5f);
  g.Seed(3);
  g.SetPhysicsScale(1000.0f);
  g.GenerateShatter();
  for (int j = 0; j < g.Radials; ++j) {
    // The innermost vertex sets the spoke's direction. As dir has length 1 and d is left
    // unnormalised, their cross product is the distance in pixels of the outer vertex from the
    // ray, and the quarter-pixel limit leaves room for the border snapping.
    glm::vec2 dir = glm::normalize(g.RadialVertex(0, j) - g.Origin);
    for (int i = 1; i < g.Circles; ++i) {
      glm::vec2 d = g.RadialVertex(i, j) - g.Origin;
      EXPECT_NEAR(dir.x * d.y - dir.y * d.x, 0.0f, 0.25f) << "ring " << i << " spoke " << j;
      // A vertex on the opposite side of the origin would also have a cross product of zero, so
      // the sign of the dot product is needed to tell the two apart.
      EXPECT_GT(glm::dot(dir, d), 0.0f);
    }
  }
}

TEST(ShatterGenerator, JitterBendsLaterSpokesButNeverSpokeZero) {
  ShatterGenerator g(1920, 1080, {960.0f, 540.0f}, 10, 10, 0.5f, 0.5f);
  g.Seed(11);
  g.GenerateShatter();
  // Returns the largest sine of the angle between a spoke's first vertex and its later ones. Both
  // vectors are normalised here, so the result does not grow with radius as the pixel distance in
  // the previous test does. The outermost circle is left out of the measurement.
  auto bend = [&](int j) {
    glm::vec2 dir = glm::normalize(g.RadialVertex(0, j) - g.Origin);
    float worst = 0.0f;
    for (int i = 1; i + 1 < g.Circles; ++i) {
      glm::vec2 d = glm::normalize(g.RadialVertex(i, j) - g.Origin);
      worst = std::max(worst, std::fabs(dir.x * d.y - dir.y * d.x));
    }
    return worst;
  };
  // Spoke 9 is the last of the ten. It must bend at least ten times as much as the limit that
  // spoke 0 has to stay under.
  EXPECT_LT(bend(0), 1e-4f);
  EXPECT_GT(bend(9), 1e-3f);
}

TEST(ShatterGenerator, SettingsThatMakeNoWebAreRefusedSafely) {
  struct Case {
    const char* what;
    int width, height;
    glm::vec2 origin;
    int radials, rings;
    float jitter, chance;
    // False where the screen has no area to fill, so nothing may be built. True where only the web
    // settings are unusable or extreme: the screen must then still be covered in full.
    bool pieces;
  } cases[] = {
      {"no width", 0, 1080, {0, 0}, 10, 10, 0.5f, 0.5f, false},
      {"negative height", 1920, -5, {0, 0}, 10, 10, 0.5f, 0.5f, false},
      {"two spokes", 1920, 1080, {960, 540}, 2, 10, 0.5f, 0.5f, true},
      {"no rings", 1920, 1080, {960, 540}, 10, 0, 0.5f, 0.5f, true},
      {"origin not a number", 1920, 1080, {NAN, 3}, 10, 10, 0.5f, 0.5f, true},
      {"wild jitter", 1920, 1080, {100, 900}, 10, 10, 40.0f, 0.5f, true},
      {"chance not a number", 1920, 1080, {960, 540}, 10, 10, 0.5f, NAN, true},
      {"one pixel", 1, 1, {0.5f, 0.5f}, 10, 10, 0.5f, 0.5f, true},
  };
  for (const auto& c : cases) {
    ShatterGenerator g(c.width, c.height, c.origin, c.radials, c.rings, c.jitter, c.chance);
    g.Seed(5);
    g.GenerateShatter();
    EXPECT_EQ(!g.Polygons().empty(), c.pieces) << c.what;
    if (!c.pieces) continue;
    double area = 0.0;
    for (const auto& p : g.Polygons()) area += p.Area();
    // The tolerance is relative, one part in ten thousand: about 207 square pixels on 1920x1080,
    // but only 0.0001 on the one-pixel screen.
    EXPECT_NEAR(area, double(c.width) * c.height, 1e-4 * c.width * c.height) << c.what;
    EXPECT_EQ(g.unmended(), 0) << c.what;
  }
}

// ------------------------------------------------------------------ clipping

const Points kScreen = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};

TEST(SutherlandHodgman, PiecesAreCutExactlyAtTheScreenEdge) {
  struct Case {
    const char* what;
    Points subject;
    // The corner case has its long side on x + y = 10, so what remains on screen is a right
    // triangle with legs of 10 and an area of 50. The box across the right edge is 20 by 10 with
    // half of it outside, which leaves 100.
    double area;      // of the clipped result
    Points mustHave;  // points the result must contain
  } cases[] = {
      {"wholly inside", {{10, 10}, {20, 10}, {20, 20}}, 50.0, {{10, 10}, {20, 10}, {20, 20}}},
      {"wholly outside", {{200, 10}, {220, 10}, {220, 20}}, 0.0, {}},
      {"across the right edge", {{90, 10}, {110, 10}, {110, 20}, {90, 20}}, 100.0, {{100, 10}, {100, 20}}},
      {"fan triangle over a corner", {{-20, -20}, {30, -20}, {-20, 30}}, 0.5 * 10 * 10, {{0, 0}, {10, 0}, {0, 10}}},
      {"covers the whole screen",
       {{-500, -500}, {500, -500}, {500, 500}, {-500, 500}},
       5000.0,
       {{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
  };
  for (const auto& c : cases) {
    auto r = SutherlandHodgman::GetIntersectedPolygon(c.subject, kScreen);
    // Lying wholly outside is a valid answer with zero area, not an error. Errors are kept for
    // input that is no polygon at all, as BadInputIsAnErrorNotACrash checks.
    EXPECT_TRUE(r.error.empty()) << c.what << ": " << r.error;
    double area = r.points.size() >= 3 ? std::fabs(SignedArea(r.points)) : 0.0;
    EXPECT_NEAR(area, c.area, 1e-3) << c.what;
    for (auto p : c.mustHave) EXPECT_TRUE(HasPointNear(r.points, p)) << c.what << " lacks " << p.x << "," << p.y;
    for (auto p : r.points) {
      EXPECT_GE(p.x, -1e-4f) << c.what;
      EXPECT_LE(p.x, 100.0001f) << c.what;
      EXPECT_GE(p.y, -1e-4f) << c.what;
      EXPECT_LE(p.y, 50.0001f) << c.what;
    }
  }
}

TEST(SutherlandHodgman, EitherWindingOfTheSubjectGivesTheSameRegion) {
  Points cw = {{-10, 40}, {60, 70}, {80, -5}, {20, -30}};
  Points ccw(cw.rbegin(), cw.rend());
  // Guards the test itself: if both lists counted as the same winding, the comparison below would
  // prove nothing.
  ASSERT_NE(SutherlandHodgman::IsClockwise(cw), SutherlandHodgman::IsClockwise(ccw));
  auto a = SutherlandHodgman::GetIntersectedPolygon(cw, kScreen);
  auto b = SutherlandHodgman::GetIntersectedPolygon(ccw, kScreen);
  ASSERT_TRUE(a.error.empty() && b.error.empty());
  EXPECT_NEAR(std::fabs(SignedArea(a.points)), std::fabs(SignedArea(b.points)), 1e-3);
  // Equal counts together with a near match for each point of a show the same outline, without
  // relying on both results starting at the same corner.
  ASSERT_EQ(a.points.size(), b.points.size());
  for (auto p : a.points) EXPECT_TRUE(HasPointNear(b.points, p));
}

TEST(SutherlandHodgman, BadInputIsAnErrorNotACrash) {
  struct Case {
    const char* what;
    // The collinear subject has four points, so counting corners is not enough to refuse it; its
    // lack of area has to be noticed.
    Points subject, clip;
  } cases[] = {
      {"two-point subject", {{0, 0}, {1, 1}}, kScreen},
      {"two-point clip", {{0, 0}, {10, 0}, {0, 10}}, {{0, 0}, {1, 1}}},
      {"collinear subject", {{0, 0}, {5, 5}, {10, 10}, {20, 20}}, kScreen},
  };
  for (const auto& c : cases) {
    auto r = SutherlandHodgman::GetIntersectedPolygon(c.subject, c.clip);
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
}

TEST(SutherlandHodgman, NeighboursMeetAtTheSameCutPointWhicheverWayTheyWalkTheirEdge) {
  glm::vec2 a{-13.7f, 3.3f}, b{41.9f, 27.1f};
  auto x1 = SutherlandHodgman::GetIntersect(a, b, {0, 0}, {0, 50});
  auto x2 = SutherlandHodgman::GetIntersect(b, a, {0, 0}, {0, 50});
  ASSERT_TRUE(x1 && x2);
  // Equality is exact on purpose. Two neighbouring pieces walk their common edge in opposite
  // directions, and a difference in the last bit would open a hairline gap or overlap between
  // them.
  EXPECT_EQ(x1->x, x2->x);
  EXPECT_EQ(x1->y, x2->y);
  // Both segments lie on the line y = x, so there is no single crossing point to return.
  EXPECT_FALSE(SutherlandHodgman::GetIntersect({0, 0}, {1, 1}, {5, 5}, {6, 6}));  // parallel
}

// ------------------------------------------------------------------ triangulation

TEST(Triangulator, SplitsSimplePolygonsIntoTrianglesThatCoverThem) {
  struct Case {
    const char* what;
    Points pts;
    // A polygon of n corners needs n - 2 triangles, hence 3 * (n - 2) indices: the octagon gives 6
    // triangles and 18 indices.
    size_t indices;
  } cases[] = {
      {"triangle", {{0, 0}, {4, 0}, {0, 3}}, 3},
      {"convex quad", {{0, 0}, {4, 0}, {5, 3}, {0, 4}}, 6},
      {"clockwise quad", {{0, 4}, {5, 3}, {4, 0}, {0, 0}}, 6},
      {"concave arrow", {{0, 0}, {6, 3}, {0, 6}, {2, 3}}, 6},
      {"convex octagon", {{2, 0}, {4, 0}, {6, 2}, {6, 4}, {4, 6}, {2, 6}, {0, 4}, {0, 2}}, 18},
  };
  for (const auto& c : cases) {
    auto idx = Triangulator(c.pts).Triangulate();
    ASSERT_EQ(idx.size(), c.indices) << c.what;
    double area = 0.0;
    for (size_t t = 0; t < idx.size(); t += 3) {
      double a = SignedArea({c.pts[idx[t]], c.pts[idx[t + 1]], c.pts[idx[t + 2]]});
      EXPECT_NE(a, 0.0) << c.what;
      // Absolute areas are summed so that a triangle straying outside the polygon shows up as
      // excess. The arrow has an area of 12; cutting it along the wrong diagonal, from (0,0) to
      // (0,6), would give 18 + 6 = 24.
      area += std::fabs(a);
    }
    EXPECT_NEAR(area, std::fabs(SignedArea(c.pts)), 1e-4) << c.what;
  }
}

TEST(Triangulator, DegeneratePiecesEndWithFewerTrianglesInsteadOfLooping) {
  EXPECT_TRUE(Triangulator({{0, 0}, {1, 1}}).Triangulate().empty());
  auto flat = Triangulator({{0, 0}, {1, 1}, {2, 2}, {3, 3}}).Triangulate();
  EXPECT_TRUE(flat.empty());
}

// ------------------------------------------------------------------ every piece, many screens

struct ShatterCase {
  int width, height;
  glm::vec2 origin;
  int radials, rings;
  // physicsScale is the width of the whole screen in world units; the sweep divides it by the
  // pixel width to get units per pixel.
  float jitter, chance, physicsScale;
  uint64_t seed;

  // Floats are printed with the stream's default six significant digits, so the text describes a
  // case closely but not bit for bit. The case number reported beside it, with the fixed master
  // seed, identifies the exact draw on the same standard library.
  std::string Describe() const {
    std::ostringstream s;
    s << width << "x" << height << " origin (" << origin.x << ", " << origin.y << ") spokes " << radials << " rings "
      << rings << " jitter " << jitter << " chance " << chance << " scale " << physicsScale << " seed " << seed;
    return s.str();
  }
};

// Impacts anywhere, exactly on corners and edges, a hair inside or outside them and
// beyond the screen; screens from one pixel to huge; the default web and odd ones.
ShatterCase RandomCase(std::mt19937_64& rng) {
  auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  // Draws evenly on a logarithmic scale, so small screens come up as readily as large ones. Half
  // of the widths from logUni(8, 20000) fall below sqrt(8 * 20000) = 400, where an even draw would
  // put half above 10000.
  auto logUni = [&](double a, double b) { return std::exp(uni(std::log(a), std::log(b))); };
  ShatterCase c{};
  // One screen in twenty is tiny and one in twenty is huge; the other nine tenths have a free
  // width and a height between a third and three times that width.
  double kind = uni(0, 1);
  if (kind < 0.05) {
    const int tiny[][2] = {{1, 1}, {2, 3}, {16, 9}, {5, 5}};
    const auto& t = tiny[std::uniform_int_distribution<int>(0, 3)(rng)];
    c.width = t[0];
    c.height = t[1];
  } else if (kind < 0.1) {
    const int huge[][2] = {{16384, 16384}, {32768, 18432}, {7680, 4320}};
    const auto& h = huge[std::uniform_int_distribution<int>(0, 2)(rng)];
    c.width = h[0];
    c.height = h[1];
  } else {
    c.width = static_cast<int>(logUni(8, 20000));
    c.height = std::max(1, static_cast<int>(c.width * logUni(1.0 / 3.0, 3.0)));
  }
  const float W = static_cast<float>(c.width), H = static_cast<float>(c.height);
  double where = uni(0, 1);
  auto along = [&](float len) { return static_cast<float>(uni(0, len)); };
  if (where < 0.3) {
    c.origin = {along(W), along(H)};
  } else if (where < 0.5) {
    // Each axis picks its end separately, so the four corners are equally likely. Braced lists are
    // evaluated left to right, which keeps the sequence of draws fixed.
    c.origin = {uni(0, 1) < 0.5 ? 0.0f : W, uni(0, 1) < 0.5 ? 0.0f : H};  // a corner
  } else if (where < 0.7) {
    if (uni(0, 1) < 0.5)
      c.origin = {uni(0, 1) < 0.5 ? 0.0f : W, along(H)};  // on a side
    else
      c.origin = {along(W), uni(0, 1) < 0.5 ? 0.0f : H};
  } else if (where < 0.9) {
    float hair = static_cast<float>(uni(-3, 3));  // just inside or outside an edge or corner
    // The same hair falls inside at one end and outside at the other: with hair = -2 on a
    // 1920-pixel width, x is either -2 or 1918. Half of the time y is free, which tests an edge;
    // otherwise it is near the top or bottom too, which tests a corner.
    c.origin = {(uni(0, 1) < 0.5 ? 0.0f : W) + hair, uni(0, 1) < 0.5 ? along(H) : (uni(0, 1) < 0.5 ? hair : H - hair)};
  } else {
    // Each axis reaches a fifth of the screen beyond both ends, so about half of these origins
    // still land on the screen.
    c.origin = {static_cast<float>(uni(-0.2, 1.2)) * W, static_cast<float>(uni(-0.2, 1.2)) * H};  // may be off screen
  }
  if (uni(0, 1) < 0.5) {
    c.radials = 10;
    c.rings = 10;
    c.jitter = 0.5f;
    c.chance = 0.5f;
  } else {
    c.radials = std::uniform_int_distribution<int>(3, 16)(rng);
    c.rings = std::uniform_int_distribution<int>(1, 14)(rng);
    c.jitter = static_cast<float>(uni(0, 1));
    c.chance = static_cast<float>(uni(0, 1));
  }
  // World widths from a screen 40 units across (a pixel near Box2D's welding distance
  // on big screens) to 400.
  c.physicsScale = static_cast<float>(logUni(40, 400));
  c.seed = rng();
  return c;
}

// The number of random screens; a longer soak sets ZANSHIN_SHATTER_CASES.
int CaseCount() {
  if (const char* env = std::getenv("ZANSHIN_SHATTER_CASES")) {
    // atoi gives 0 for text that is not a number, so such a value, like zero or a negative count,
    // falls through to the default.
    int n = std::atoi(env);
    if (n > 0) return n;
  }
  return 1500;
}

// Takes the cross product at each corner and demands that all share one sign, whichever the
// winding. A zero also fails, so a doubled point or a corner in the middle of a straight side is
// refused. Points are widened first, so that subtracting nearby coordinates on a big screen does
// not round a slight bend away.
bool StrictlyConvex(const Points& pts) {
  double sign = 0.0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    glm::dvec2 a(pts[(i + n - 1) % n]), b(pts[i]), c(pts[(i + 1) % n]);
    double cr = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (cr == 0.0 || (sign != 0.0 && (cr > 0.0) != (sign > 0.0))) return false;
    sign = cr;
  }
  return true;
}

// Which pieces hold p strictly inside (margin > 0) or loosely (margin < 0).
int PiecesHolding(const std::vector<Polygon>& pieces, glm::dvec2 p, double margin) {
  int count = 0;
  for (const auto& piece : pieces) {
    const auto& pts = piece.points;
    // Flips the edge test for the other winding, so that inside is positive for both. The test
    // intersects half-planes and is therefore only right for convex pieces.
    double orient = SignedArea(pts) > 0.0 ? 1.0 : -1.0;
    bool inside = true;
    for (size_t i = 0, n = pts.size(); i < n && inside; ++i) {
      glm::dvec2 a(pts[i]), b(pts[(i + 1) % n]);
      double len = glm::length(b - a);
      // Dividing by the edge length turns the cross product into a distance in pixels, the unit of
      // margin. A zero-length edge gives NaN, which compares false, so a piece with a repeated
      // point holds nothing.
      double side = orient * ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len;
      inside = side > margin;
    }
    count += inside ? 1 : 0;
  }
  return count;
}

TEST(ShatterGeneratorProperty, EveryPieceSuitsPhysicsAndThePiecesTileTheScreen) {
  std::mt19937_64 rng(20261223);
  const int cases = CaseCount();
  int failures = 0;
  long merges = 0, crumbs = 0, pieces = 0;
  // The sweep ends at the fifth failing screen, so one broad mistake does not print a report for
  // each case.
  for (int n = 0; n < cases && failures < 5; ++n) {
    ShatterCase c = RandomCase(rng);
    ShatterGenerator g(c.width, c.height, c.origin, c.radials, c.rings, c.jitter, c.chance);
    g.Seed(c.seed);
    g.SetPhysicsScale(c.physicsScale);
    g.GenerateShatter();
    merges += g.merges();
    crumbs += g.dropped();
    pieces += static_cast<long>(g.Polygons().size());
    const double W = c.width, H = c.height;
    // World units per pixel: a scale of 40 on a screen 8000 pixels wide makes a pixel 0.005 units.
    const float upp = c.physicsScale / static_cast<float>(c.width);
    std::vector<std::string> problems;
    double area = 0.0;
    for (size_t i = 0; i < g.Polygons().size(); ++i) {
      const Polygon& p = g.Polygons()[i];
      area += p.Area();
      std::string id = "piece " + std::to_string(i) + ": ";
      // Eight is Box2D's default limit on the corners of one polygon shape.
      if (p.points.size() < 3 || p.points.size() > 8)
        problems.push_back(id + std::to_string(p.points.size()) + " corners");
      if (!StrictlyConvex(p.points)) problems.push_back(id + "not strictly convex");
      // The outline the shard's collider will carry, in world units.
      Points outline;
      for (auto q : p.points) outline.push_back((q - p.center) * upp);
      auto check = engine::PolygonCollider2D::CheckOutline(outline);
      // The outline may be accepted yet altered. In that case problem is empty and takenAsIs is
      // still false, which counts as a failure here because the collider would no longer match the
      // drawn piece.
      if (!check.takenAsIs())
        problems.push_back(id + "physics would not take it as it is (" +
                           (check.problem.empty() ? "reshaped or split" : check.problem) + ")");
      for (auto q : p.points)
        if (q.x < -1e-3 * W || q.x > W * (1 + 1e-5) + 1e-3 || q.y < -1e-3 * H || q.y > H * (1 + 1e-5) + 1e-3)
          problems.push_back(id + "reaches off screen");
    }
    if (std::fabs(area - W * H) > 1e-4 * W * H)
      problems.push_back("areas sum to " + std::to_string(area) + " of " + std::to_string(W * H));
    if (g.clipFailures() != 0) problems.push_back(std::to_string(g.clipFailures()) + " clip failures");
    if (g.unmended() != 0) problems.push_back(std::to_string(g.unmended()) + " pieces left unmended");
    // Sample points: each lies in exactly one piece (away from borders, in at most one;
    // allowing for borders, in at least one).
    std::mt19937_64 sample(c.seed);
    // The area sum alone cannot see an overlap that makes up for an equal gap, so points are
    // tested as well. They come from a generator of their own, and changing their number leaves
    // the later screens as they were.
    for (int s = 0; s < 24; ++s) {
      glm::dvec2 p(std::uniform_real_distribution<double>(0, W)(sample),
                   std::uniform_real_distribution<double>(0, H)(sample));
      // A ten-thousandth of the longer side, about 0.19 pixels at 1920. As a positive margin it
      // shrinks each piece, so a point on a border is not called an overlap; as a negative one it
      // swells them, so the same point is not called a gap.
      double tol = 1e-4 * std::max(W, H);
      if (PiecesHolding(g.Polygons(), p, tol) > 1) problems.push_back("overlap near a sample point");
      if (PiecesHolding(g.Polygons(), p, -tol) < 1) problems.push_back("gap at a sample point");
    }
    if (!problems.empty()) {
      failures++;
      std::string all;
      for (size_t i = 0; i < std::min<size_t>(problems.size(), 6); ++i) all += "\n  " + problems[i];
      ADD_FAILURE() << "case " << n << ": " << c.Describe() << all;
    }
  }
  // Joined slivers and left-out crumbs are no failures in themselves. A crumb matters only if its
  // loss shows in the area or sample checks above.
  std::printf("%d screens, %ld pieces, %ld slivers joined to a neighbour, %ld crumbs left out\n", cases, pieces, merges,
              crumbs);
}

}  // namespace
}  // namespace zanshin
