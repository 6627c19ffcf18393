#include "game/effects/ShatterGeometry.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/MonotoneHull.h"
#include "engine/physics/PolygonCollider2D.h"

namespace zanshin {

namespace {

using DVec = glm::dvec2;
constexpr double kPi = std::numbers::pi;
constexpr size_t kMaxCorners = 8;  // Box2D's polygon limit
// Pieces are checked as if 20% smaller than they will be, so float rounding on the
// way into the physics world never tips a piece over a limit.
constexpr float kCheckMargin = 0.8f;
// How near the screen's border (in physics welding distances) a point is moved onto it.
constexpr double kSnapWelds = 6.0;
constexpr double kSnapRingShare = 0.1;
// Pieces physics cannot take and no neighbour can absorb are left out below this share
// of the screen's area.
constexpr double kCrumbShare = 2e-5;

double Cross(DVec o, DVec a, DVec b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double Length(DVec v) { return std::hypot(v.x, v.y); }
// Length(v) <= limit; a side alone as long as the limit settles it without the root.
bool NoLongerThan(DVec v, double limit) {
  return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit && Length(v) <= limit;
}

double SignedArea(const std::vector<DVec>& pts) {
  double a = 0.0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    const DVec& p = pts[i];
    const DVec& q = pts[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return 0.5 * a;
}

// Distance of p from the line through a and b.
double LineDistance(DVec p, DVec a, DVec b) {
  double len = Length(b - a);
  return len > 0.0 ? std::fabs(Cross(a, b, p)) / len : Length(p - a);
}

// Counter-clockwise, without repeated points or corners within `eps` of their chord.
void Tidy(std::vector<DVec>& pts, double eps) {
  if (SignedArea(pts) < 0.0) std::reverse(pts.begin(), pts.end());
  bool changed = true;
  while (changed && pts.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      size_t n = pts.size();
      const DVec& prev = pts[(i + n - 1) % n];
      const DVec& next = pts[(i + 1) % n];
      if (NoLongerThan(pts[i] - prev, eps) || LineDistance(pts[i], prev, next) <= eps) {
        pts.erase(pts.begin() + static_cast<long>(i));
        changed = true;
      }
    }
  }
}

// Counter-clockwise convex hull, collinear points left out.
std::vector<DVec> Hull(std::vector<DVec> pts) {
  std::sort(pts.begin(), pts.end(), [](DVec a, DVec b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  std::vector<DVec> h(2 * pts.size());
  h.resize(engine::MonotoneHull(std::span<const DVec>(pts), h.data(),
                                [](const DVec& o, const DVec& a, const DVec& b) { return Cross(o, a, b); }));
  return h;
}

// Length of boundary two counter-clockwise pieces share (their edges run opposite
// ways along one line).
double SharedLength(const std::vector<DVec>& a, const std::vector<DVec>& b, double tol) {
  double shared = 0.0;
  for (size_t i = 0; i < a.size(); ++i) {
    DVec a0 = a[i], a1 = a[(i + 1) % a.size()];
    DVec d = a1 - a0;
    double len = Length(d);
    if (len <= tol) continue;
    DVec u = d / len;
    for (size_t j = 0; j < b.size(); ++j) {
      DVec b0 = b[j], b1 = b[(j + 1) % b.size()];
      if (LineDistance(b0, a0, a1) > tol || LineDistance(b1, a0, a1) > tol) continue;
      if (glm::dot(b1 - b0, u) >= 0.0) continue;
      double t0 = glm::dot(b0 - a0, u), t1 = glm::dot(b1 - a0, u);
      double overlap = std::min(len, std::max(t0, t1)) - std::max(0.0, std::min(t0, t1));
      if (overlap > tol) shared += overlap;
    }
  }
  return shared;
}

// Whether a corner of `a` lies within `tol` of `b`'s outline.
bool Touches(const std::vector<DVec>& a, const std::vector<DVec>& b, double tol) {
  for (const DVec& p : a)
    for (size_t j = 0; j < b.size(); ++j) {
      DVec b0 = b[j], b1 = b[(j + 1) % b.size()], d = b1 - b0;
      double len2 = glm::dot(d, d);
      double t = len2 > 0.0 ? std::clamp(glm::dot(p - b0, d) / len2, 0.0, 1.0) : 0.0;
      if (NoLongerThan(p - (b0 + d * t), tol)) return true;
    }
  return false;
}

// Largest gap between neighbouring angles of one ring (radians, angles ascending
// apart from the wrap).
double WidestGap(const std::vector<double>& angles) {
  double widest = 0.0;
  for (size_t k = 0; k < angles.size(); ++k) {
    double a = angles[k], b = angles[(k + 1) % angles.size()];
    double gap = std::remainder(b - a, 2.0 * kPi);
    if (gap < 0.0) gap += 2.0 * kPi;
    widest = std::max(widest, gap);
  }
  return widest;
}

// Whether the cell between the inner chord a-d and the outer chord b-c of one sector
// (points relative to the impact) lies the right way round: the inner chord's ends on
// the impact's side of the outer chord, the outer chord's ends beyond the inner one.
bool Nested(DVec a, DVec d, DVec b, DVec c) {
  const DVec o(0.0);
  double inner = Cross(b, c, o), outer = Cross(a, d, o);
  return Cross(b, c, a) * inner > 0.0 && Cross(b, c, d) * inner > 0.0 && Cross(a, d, b) * outer < 0.0 &&
         Cross(a, d, c) * outer < 0.0;
}

// A triangle turning the way `sign` says (the web's cells run counter-clockwise) none
// of whose corners lies within `flat` of the opposite side.
bool SoundTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, double flat, double sign) {
  DVec p(a), q(b), r(c);
  return Cross(p, q, r) * sign > 0.0 && LineDistance(p, q, r) >= flat && LineDistance(q, r, p) >= flat &&
         LineDistance(r, p, q) >= flat;
}

// The corner of a counter-clockwise quad that turns the wrong way or lies within `flat`
// of the line through its neighbours, or -1 when there is none.
int ReflexCorner(const std::array<glm::vec2, 4>& q, double flat) {
  for (int i = 0; i < 4; ++i) {
    DVec prev(q[(i + 3) % 4]), p(q[i]), next(q[(i + 1) % 4]);
    if (Cross(prev, p, next) <= 0.0 || LineDistance(p, prev, next) < flat) return i;
  }
  return -1;
}

}  // namespace

// ------------------------------------------------------------------ Polygon

Polygon::Polygon(std::vector<glm::vec2> pts) : points(std::move(pts)) { CalculateCenter(); }

void Polygon::CalculateCenter() {
  glm::vec2 sum(0.0f);
  for (const auto& p : points) sum += p;
  center = points.empty() ? glm::vec2(0.0f) : sum / static_cast<float>(points.size());
}

float Polygon::Area() const {
  double a = 0.0;
  for (size_t i = 0, n = points.size(); i < n; ++i) {
    const glm::vec2& p = points[i];
    const glm::vec2& q = points[(i + 1) % n];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return static_cast<float>(std::fabs(0.5 * a));
}

// ------------------------------------------------------------------ generator

ShatterGenerator::ShatterGenerator(int width, int height, glm::vec2 origin, int radials, int circles,
                                   float jitteryness_, float breakQuadsChance_)
    : Width(static_cast<float>(width)),
      Height(static_cast<float>(height)),
      Origin(origin),
      // Fewer than three spokes or no ring make no web at all.
      Radials(std::clamp(radials, 3, 64)),
      Circles(std::clamp(circles, 1, 64) + 1),
      rand(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())),
      breakQuadsChance(std::isfinite(breakQuadsChance_) ? std::clamp(breakQuadsChance_, 0.0f, 1.0f) : 0.5f),
      jitteryness(std::isfinite(jitteryness_) ? jitteryness_ : 0.0f) {
  if (!std::isfinite(Origin.x) || !std::isfinite(Origin.y)) Origin = {Width * 0.5f, Height * 0.5f};
}

void ShatterGenerator::Seed(uint64_t seed) { rand.seed(seed); }

void ShatterGenerator::SetPhysicsScale(float worldWidth) {
  if (std::isfinite(worldWidth) && worldWidth > 0.0f) physicsScale_ = worldWidth;
}

float ShatterGenerator::Distance(glm::vec2 p, glm::vec2 p2) {
  return static_cast<float>(std::hypot(static_cast<double>(p.x) - p2.x, static_cast<double>(p.y) - p2.y));
}

bool ShatterGenerator::NearPoint(glm::vec2 p, glm::vec2 p2, float limit) {
  // A distance is never shorter than either side, so a long side settles it.
  return std::fabs(static_cast<double>(p.x) - p2.x) < limit && std::fabs(static_cast<double>(p.y) - p2.y) < limit &&
         Distance(p, p2) < limit;
}

glm::vec2 ShatterGenerator::RadialVertex(int ring, int spoke) const {
  size_t i = static_cast<size_t>(ring) * static_cast<size_t>(Radials) + static_cast<size_t>(spoke);
  return i < radialVertices.size() ? radialVertices[i] : glm::vec2(0.0f);
}

double ShatterGenerator::NextRandom() { return std::uniform_real_distribution<double>(0.0, 1.0)(rand); }

void ShatterGenerator::GenerateShatter() {
  polygons.clear();
  webPieces_ = clipFailures_ = merges_ = splits_ = dropped_ = unmended_ = 0;
  if (!(Width > 0.0f) || !(Height > 0.0f)) return;  // no screen, nothing to break
  GenerateRadii();
  GenerateRadialVertices();
  GeneratePolygons();
  webPieces_ = static_cast<int>(polygons.size());
  ClipPolygons();
  MendPolygons();
}

void ShatterGenerator::GenerateRadii() {
  const glm::dvec2 o(Origin);
  const glm::dvec2 corners[] = {{0.0, 0.0}, {0.0, Height}, {Width, 0.0}, {Width, Height}};
  farthestCorner_ = 0.0;
  for (const auto& c : corners) farthestCorner_ = std::max(farthestCorner_, Length(c - o));
  double d = std::nearbyint(farthestCorner_);  // halves to the even neighbour
  // A screen under a pixel across would round to no web at all.
  if (d <= 0.0) d = farthestCorner_;
  radii.resize(static_cast<size_t>(Circles));
  for (int i = 0; i < Circles; ++i)
    radii[static_cast<size_t>(i)] = static_cast<float>((i + 1) / static_cast<double>(Circles - 1) * d);
}

void ShatterGenerator::GenerateRadialVertices() {
  const size_t R = static_cast<size_t>(Radials), C = static_cast<size_t>(Circles);
  const float rotation = static_cast<float>(2.0 * NextRandom() * kPi);
  // Neighbouring spokes must never cross, or pieces would fold over each other: each
  // point's jitter stays within 45% of the spacing (and keeps every gap under 0.8 pi
  // for webs of very few spokes).
  const double spacing = 2.0 * kPi / static_cast<double>(R);
  const double maxHalf = std::min(0.45 * spacing, std::max(0.0, (0.8 * kPi - spacing) * 0.5));
  std::vector<double> angles(R * C);
  for (size_t i = 0; i < C; ++i)
    for (size_t j = 0; j < R; ++j) {
      float r = static_cast<float>(NextRandom());
      float fj = static_cast<float>(j) / static_cast<float>(R);
      float jitter = (r - 0.5f) * (fj * 0.9f * jitteryness);
      jitter = static_cast<float>(std::clamp(static_cast<double>(jitter), -maxHalf, maxHalf));
      float angle = rotation + fj * 2.0f * std::numbers::pi_v<float> + jitter;
      angles[i * R + j] = static_cast<double>(angle);
    }
  // A spoke must run outwards from ring to ring: a segment that dipped back inside
  // the ring it starts on would cross its neighbours' pieces. That holds while the
  // turn between two rings stays under acos(inner radius / outer radius).
  for (size_t i = 1; i < C; ++i) {
    double limit = 0.9 * std::acos(std::clamp(static_cast<double>(radii[i - 1]) / radii[i], 0.0, 1.0));
    for (size_t j = 0; j < R; ++j) {
      double prev = angles[(i - 1) * R + j];
      angles[i * R + j] = std::clamp(angles[i * R + j], prev - limit, prev + limit);
    }
  }
  // Each ring's chord must stay beyond the chord of the ring inside it, or the cell
  // between them folds over its neighbours: where it would not, the outer chord's ends
  // take the inner ring's angles (a scaled copy of a chord lies beyond it), until every
  // cell lies the right way round.
  for (size_t i = 1; i < C; ++i) {
    auto at = [&](size_t ring, size_t spoke) {
      double a = angles[ring * R + spoke];
      return DVec(radii[ring] * std::cos(a), radii[ring] * std::sin(a));
    };
    for (bool crossed = true; crossed;) {
      crossed = false;
      for (size_t k = 0; k < R; ++k) {
        size_t k1 = (k + 1) % R;
        if (Nested(at(i - 1, k), at(i - 1, k1), at(i, k), at(i, k1))) continue;
        if (angles[i * R + k] == angles[(i - 1) * R + k] && angles[i * R + k1] == angles[(i - 1) * R + k1]) continue;
        angles[i * R + k] = angles[(i - 1) * R + k];
        angles[i * R + k1] = angles[(i - 1) * R + k1];
        crossed = true;
      }
    }
  }
  // The outer ring's chords must clear the farthest corner, whatever the jitter did to
  // the gaps between its spokes; the ring moves out as far as that takes.
  std::vector<double> outer(angles.end() - static_cast<long>(R), angles.end());
  double halfGap = WidestGap(outer) * 0.5;
  double needed = farthestCorner_ / std::cos(halfGap) * 1.01 + 1.0;
  if (radii.back() < needed) radii.back() = static_cast<float>(needed);

  radialVertices.assign(R * C, glm::vec2(0.0f));
  for (size_t i = 0; i < C; ++i)
    for (size_t j = 0; j < R; ++j) {
      double a = angles[i * R + j];
      glm::dvec2 p(Origin.x + radii[i] * std::cos(a), Origin.y + radii[i] * std::sin(a));
      radialVertices[i * R + j] = SnapToScreen(p);
    }
  Origin = SnapToScreen(glm::dvec2(Origin));
}

// Points close to the screen's border move onto it, so clipping never leaves an edge
// too short for physics between a point and the border.
glm::vec2 ShatterGenerator::SnapToScreen(glm::dvec2 p) const {
  const double W = Width, H = Height;
  // Never more than a fraction of a ring's spacing, so the web keeps its shape.
  const double ringStep = radii.size() > 1 ? static_cast<double>(radii[1]) - radii[0] : 0.0;
  const double snap =
      std::min(kSnapWelds * engine::PolygonCollider2D::WeldDistance() / (physicsScale_ / W), kSnapRingShare * ringStep);
  auto near = [snap](double v, double line) { return std::fabs(v - line) < snap; };
  bool alongX = p.x > -snap && p.x<W + snap, alongY = p.y> - snap && p.y < H + snap;
  if (alongY) {
    if (near(p.x, 0.0))
      p.x = 0.0;
    else if (near(p.x, W))
      p.x = W;
  }
  if (alongX) {
    if (near(p.y, 0.0))
      p.y = 0.0;
    else if (near(p.y, H))
      p.y = H;
  }
  return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

void ShatterGenerator::GeneratePolygons() {
  const int R = Radials;
  const double flat = 2.0 * engine::PolygonCollider2D::WeldDistance() / (physicsScale_ / Width);
  auto V = [&](int ring, int spoke) { return RadialVertex(ring, spoke); };
  polygons.reserve(static_cast<size_t>(R) * (1 + 2 * static_cast<size_t>(Circles - 1)));
  for (int i = 0; i < R; ++i) polygons.emplace_back(std::vector<glm::vec2>{Origin, V(0, i), V(0, (i + 1) % R)});
  for (int j = 0; j + 1 < Circles; ++j)
    for (int k = 0; k < R; ++k) {
      int k1 = (k + 1) % R;
      glm::vec2 a = V(j, k), b = V(j + 1, k), c = V(j + 1, k1), d = V(j, k1);
      bool split = NextRandom() <= breakQuadsChance;
      // A strongly bent cell can be concave, or so nearly flat at a corner that physics
      // would flatten it; such a cell is cut along whichever diagonal leaves two sound
      // triangles, since only convex pieces clip and simulate correctly.
      bool quadSound = ReflexCorner({a, b, c, d}, flat) < 0;
      bool acrossBD = SoundTriangle(a, b, d, flat, 1.0) && SoundTriangle(c, b, d, flat, -1.0);
      bool acrossAC = SoundTriangle(a, b, c, flat, 1.0) && SoundTriangle(c, d, a, flat, 1.0);
      enum { Quad, BD, AC } cut = Quad;
      if (split)
        cut = acrossBD || (!acrossAC && !quadSound) ? BD : (acrossAC ? AC : Quad);
      else if (!quadSound)
        cut = acrossAC ? AC : (acrossBD ? BD : Quad);
      if (cut == BD) {
        polygons.emplace_back(std::vector<glm::vec2>{a, b, d});
        polygons.emplace_back(std::vector<glm::vec2>{c, b, d});
      } else if (cut == AC) {
        polygons.emplace_back(std::vector<glm::vec2>{a, b, c});
        polygons.emplace_back(std::vector<glm::vec2>{c, d, a});
      } else {
        polygons.emplace_back(std::vector<glm::vec2>{a, b, c, d});
      }
    }
}

void ShatterGenerator::ClipPolygons() {
  const std::vector<glm::vec2> screen = {{0.0f, 0.0f}, {Width, 0.0f}, {Width, Height}, {0.0f, Height}};
  const float snap =
      static_cast<float>(std::min(kSnapWelds * engine::PolygonCollider2D::WeldDistance() / (physicsScale_ / Width),
                                  kSnapRingShare * (static_cast<double>(radii[1]) - radii[0])));
  std::vector<Polygon> clipped;
  clipped.reserve(polygons.size());
  for (const Polygon& piece : polygons) {
    // Points moved onto the border can flatten a piece lying along it; it covers nothing.
    if (piece.Area() == 0.0f) continue;
    auto result = SutherlandHodgman::GetIntersectedPolygon(piece.points, screen);
    if (!result.error.empty()) {
      engine::Log::Warning("Shatter: a piece could not be clipped and is left out: " + result.error);
      clipFailures_++;
      continue;
    }
    if (result.points.size() < 3) continue;  // wholly off screen
    // Cut points this close to a screen corner go onto it: the slivers a web edge
    // grazing a corner would leave vanish for every piece alike.
    for (auto& p : result.points)
      for (const auto& c : screen)
        if (NearPoint(p, c, snap)) p = c;
    clipped.emplace_back(std::move(result.points));
  }
  polygons = std::move(clipped);
}

// Clipping leaves pieces physics would not take as they are: slivers where a web edge
// grazes the screen's border or a corner, and near-flat corners. Each such piece is
// joined to the neighbour it shares most border with, when the two make one convex
// piece that physics takes. Pieces stay a tiling of the screen throughout.
void ShatterGenerator::MendPolygons() {
  const double size = std::max<double>(Width, Height);
  const double eps = 1e-7 * size;  // rounding noise
  const double tol = 1e-4 * size;  // shared-border tolerance
  const double upp = physicsScale_ / Width;
  const double flat = engine::PolygonCollider2D::WeldDistance() / upp / kCheckMargin;

  std::vector<std::vector<DVec>> pieces;
  pieces.reserve(polygons.size());
  for (const Polygon& p : polygons) {
    std::vector<DVec> pts(p.points.begin(), p.points.end());
    Tidy(pts, eps);
    if (pts.size() >= 3 && SignedArea(pts) > eps * eps) pieces.push_back(std::move(pts));
  }

  auto fits = [&](const std::vector<DVec>& pts) {
    if (pts.size() < 3 || pts.size() > kMaxCorners) return false;
    DVec mean(0.0);
    for (const DVec& p : pts) mean += p;
    mean /= static_cast<double>(pts.size());
    std::array<glm::vec2, kMaxCorners> outline;
    for (size_t k = 0; k < pts.size(); ++k) outline[k] = glm::vec2((pts[k] - mean) * (upp * kCheckMargin));
    return engine::PolygonCollider2D::TakesAsIs(std::span<const glm::vec2>(outline.data(), pts.size()));
  };
  // The convex union of two pieces, or nothing when they do not make one.
  auto unite = [&](const std::vector<DVec>& a, const std::vector<DVec>& b) -> std::optional<std::vector<DVec>> {
    std::vector<DVec> all(a);
    all.insert(all.end(), b.begin(), b.end());
    std::vector<DVec> hull = Hull(std::move(all));
    Tidy(hull, eps);
    double sum = SignedArea(a) + SignedArea(b);
    if (hull.size() < 3 || SignedArea(hull) > sum * (1.0 + 1e-5) + eps) return std::nullopt;
    return hull;
  };
  // The piece without its near-flat corners, while the area given up that way stays
  // under a hundred-thousandth of the screen in all.
  double flattenBudget = 1e-5 * static_cast<double>(Width) * Height;
  auto flatten = [&](const std::vector<DVec>& a) {
    std::vector<DVec> pts(a);
    Tidy(pts, flat);
    if (pts.size() < 3 || SignedArea(a) - SignedArea(pts) > flattenBudget) return a;
    return pts;
  };

  // The piece cut along a diagonal into two that physics takes: a near-flat corner
  // becomes two sound ones.
  auto split = [&](const std::vector<DVec>& a) -> std::optional<std::pair<std::vector<DVec>, std::vector<DVec>>> {
    const size_t n = a.size();
    for (size_t i = 0; i < n; ++i)
      for (size_t k = 2; k + 1 < n; ++k) {
        size_t j = (i + k) % n;
        std::vector<DVec> one, two;
        for (size_t t = i;; t = (t + 1) % n) {
          one.push_back(a[t]);
          if (t == j) break;
        }
        for (size_t t = j;; t = (t + 1) % n) {
          two.push_back(a[t]);
          if (t == i) break;
        }
        if (fits(one) && fits(two)) return std::make_pair(std::move(one), std::move(two));
      }
    return std::nullopt;
  };

  std::vector<bool> alive(pieces.size(), true);
  // Whether each piece fits as it stands, asked again only once the piece changes.
  std::vector<bool> fit;
  fit.reserve(pieces.size());
  for (const auto& piece : pieces) fit.push_back(fits(piece));
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (!alive[i] || fit[i]) continue;
      if (auto f = flatten(pieces[i]); f.size() != pieces[i].size() && fits(f)) {
        flattenBudget -= SignedArea(pieces[i]) - SignedArea(f);
        pieces[i] = std::move(f);
        fit[i] = true;
        changed = true;
        continue;
      }
      if (auto halves = split(pieces[i])) {
        pieces[i] = std::move(halves->first);
        pieces.push_back(std::move(halves->second));
        fit[i] = true;
        fit.push_back(true);
        alive.push_back(true);
        splits_++;
        changed = true;
        continue;
      }
      std::vector<std::pair<double, size_t>> near;
      for (size_t j = 0; j < pieces.size(); ++j)
        if (j != i && alive[j])
          if (double s = SharedLength(pieces[i], pieces[j], tol); s > 0.0) near.emplace_back(s, j);
      if (near.empty()) {
        // A piece smaller than the tolerance shares no measurable border; any piece
        // touching one of its corners may take it.
        for (size_t j = 0; j < pieces.size(); ++j)
          if (j != i && alive[j] && Touches(pieces[i], pieces[j], tol)) near.emplace_back(0.0, j);
      }
      std::sort(near.begin(), near.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
      for (auto [shared, j] : near) {
        auto u = unite(pieces[i], pieces[j]);
        if (!u) continue;
        if (!fits(*u)) {
          auto f = flatten(*u);
          if (!fits(f)) continue;
          flattenBudget -= SignedArea(*u) - SignedArea(f);
          u = std::move(f);
        }
        size_t keep = std::min(i, j), gone = std::max(i, j);
        pieces[keep] = std::move(*u);
        fit[keep] = true;
        alive[gone] = false;
        merges_++;
        changed = true;
        break;
      }
    }
  }

  polygons.clear();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!alive[i]) continue;
    if (!fit[i]) {
      // A crumb no neighbour can take: too small to simulate, too small to miss.
      if (SignedArea(pieces[i]) < kCrumbShare * static_cast<double>(Width) * Height) {
        dropped_++;
        continue;
      }
      unmended_++;
    }
    std::vector<glm::vec2> pts;
    pts.reserve(pieces[i].size());
    for (const DVec& p : pieces[i]) pts.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
    polygons.emplace_back(std::move(pts));
  }
  if (unmended_ > 0)
    engine::Log::Warning("Shatter: " + std::to_string(unmended_) + " piece(s) are too thin for physics as they are");
}

// ------------------------------------------------------------------ clipping

std::optional<bool> SutherlandHodgman::IsLeftOf(const Edge& edge, glm::vec2 p) {
  glm::dvec2 a = glm::dvec2(edge.To) - glm::dvec2(edge.From);
  glm::dvec2 b = glm::dvec2(p) - glm::dvec2(edge.To);
  double c = a.x * b.y - a.y * b.x;
  if (c > 0.0) return true;
  if (c < 0.0) return false;
  return std::nullopt;
}

std::optional<bool> SutherlandHodgman::IsClockwise(const std::vector<glm::vec2>& polygon) {
  if (polygon.size() < 3) return std::nullopt;
  Edge first{polygon[0], polygon[1]};
  for (size_t i = 2; i < polygon.size(); ++i)
    if (auto left = IsLeftOf(first, polygon[i])) return !*left;
  return std::nullopt;
}

std::vector<SutherlandHodgman::Edge> SutherlandHodgman::IterateEdgesClockwise(const std::vector<glm::vec2>& polygon) {
  std::vector<Edge> edges;
  const size_t n = polygon.size();
  if (n < 2) return edges;
  if (IsClockwise(polygon).value_or(false)) {
    for (size_t i = 0; i < n; ++i) edges.push_back({polygon[i], polygon[(i + 1) % n]});
  } else {
    for (size_t i = n - 1; i > 0; --i) edges.push_back({polygon[i], polygon[i - 1]});
    edges.push_back({polygon[0], polygon[n - 1]});
  }
  return edges;
}

bool SutherlandHodgman::IsInside(const Edge& edge, glm::vec2 p) { return !IsLeftOf(edge, p).value_or(false); }

std::optional<glm::vec2> SutherlandHodgman::GetIntersect(glm::vec2 line1From, glm::vec2 line1To, glm::vec2 line2From,
                                                         glm::vec2 line2To) {
  // The same point whichever way the first segment is walked, so neighbouring pieces,
  // which walk their shared edge in opposite directions, meet exactly.
  if (line1To.x < line1From.x || (line1To.x == line1From.x && line1To.y < line1From.y)) std::swap(line1From, line1To);
  glm::dvec2 p1(line1From), d1 = glm::dvec2(line1To) - p1;
  glm::dvec2 p2(line2From), d2 = glm::dvec2(line2To) - p2;
  double denom = d1.x * d2.y - d1.y * d2.x;
  if (IsNearZero(denom)) return std::nullopt;
  glm::dvec2 w = p2 - p1;
  double t = (w.x * d2.y - w.y * d2.x) / denom;
  return glm::vec2(p1 + d1 * t);
}

SutherlandHodgman::Result SutherlandHodgman::GetIntersectedPolygon(const std::vector<glm::vec2>& subjectPoly,
                                                                   const std::vector<glm::vec2>& clipPoly) {
  Result result;
  if (subjectPoly.size() < 3 || clipPoly.size() < 3) {
    result.error = "the polygons need at least 3 points (subject " + std::to_string(subjectPoly.size()) + ", clip " +
                   std::to_string(clipPoly.size()) + ")";
    return result;
  }
  auto subjectClockwise = IsClockwise(subjectPoly);
  if (!subjectClockwise || !IsClockwise(clipPoly)) {
    result.error = "all of a polygon's points lie on one line";
    return result;
  }
  std::vector<glm::vec2> output(subjectPoly);
  if (!*subjectClockwise) std::reverse(output.begin(), output.end());
  const std::vector<Edge> clipEdges = IterateEdgesClockwise(clipPoly);
  // Most pieces lie wholly inside: every edge would pass them through unchanged.
  if (std::all_of(clipEdges.begin(), clipEdges.end(), [&](const Edge& edge) {
        return std::all_of(output.begin(), output.end(), [&](glm::vec2 p) { return IsInside(edge, p); });
      })) {
    result.points = std::move(output);
    return result;
  }
  std::vector<glm::vec2> input;
  input.reserve(output.size() + clipEdges.size());
  output.reserve(input.capacity());
  for (const Edge& clipEdge : clipEdges) {
    if (output.empty()) break;
    input.swap(output);  // the two buffers take turns
    output.clear();
    glm::vec2 s = input.back();
    for (const glm::vec2& e : input) {
      bool sIn = IsInside(clipEdge, s), eIn = IsInside(clipEdge, e);
      if (sIn != eIn) {
        auto x = GetIntersect(s, e, clipEdge.From, clipEdge.To);
        if (!x) {
          result.error = "an edge crossing the clip line has no intersection with it";
          return result;
        }
        output.push_back(*x);
      }
      if (eIn) output.push_back(e);
      s = e;
    }
  }
  result.points = std::move(output);
  return result;
}

// ------------------------------------------------------------------ triangulation

std::vector<int> Triangulator::Triangulate() const {
  std::vector<int> indices;
  const int n = static_cast<int>(vertices.size());
  if (n < 3) return indices;
  double area = 0.0;
  for (int p = n - 1, q = 0; q < n; p = q++)
    area += static_cast<double>(vertices[p].x) * vertices[q].y - static_cast<double>(vertices[q].x) * vertices[p].y;
  std::vector<int> V(n);
  for (int v = 0; v < n; ++v) V[v] = area > 0.0 ? v : (n - 1) - v;

  auto snip = [&](int u, int v, int w, int nv) {
    glm::vec2 A = vertices[V[u]], B = vertices[V[v]], C = vertices[V[w]];
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min()) return false;
    for (int p = 0; p < nv; ++p) {
      if (p == u || p == v || p == w) continue;
      glm::vec2 P = vertices[V[p]];
      // On the non-negative side of all three edges: inside or on the triangle.
      float c1 = (C.x - B.x) * (P.y - B.y) - (C.y - B.y) * (P.x - B.x);
      float c2 = (A.x - C.x) * (P.y - C.y) - (A.y - C.y) * (P.x - C.x);
      float c3 = (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
      if (c1 >= 0.0f && c2 >= 0.0f && c3 >= 0.0f) return false;
    }
    return true;
  };

  int nv = n;
  int budget = 2 * nv;
  for (int v = nv - 1; nv > 2;) {
    if (budget-- <= 0) return indices;  // a degenerate piece: what was found so far
    int u = v;
    if (nv <= u) u = 0;
    v = u + 1;
    if (nv <= v) v = 0;
    int w = v + 1;
    if (nv <= w) w = 0;
    if (snip(u, v, w, nv)) {
      indices.push_back(V[u]);
      indices.push_back(V[v]);
      indices.push_back(V[w]);
      V.erase(V.begin() + v);
      nv--;
      budget = 2 * nv;
    }
  }
  std::reverse(indices.begin(), indices.end());
  return indices;
}

}  // namespace zanshin
