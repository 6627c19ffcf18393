#include "engine/physics/ConvexPieces.h"

#include <box2d/b2_common.h>
#include <box2d/b2_settings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <span>

#include "engine/core/MonotoneHull.h"

namespace engine::physics_detail {

namespace {

// Box2D welds points closer than half a linear slop; we keep a whole slop apart so
// its welding never changes our vertex count.
constexpr double kWeld = b2_linearSlop;
// A corner closer than this to the chord of its neighbours counts as flat.
constexpr double kFlat = 0.5 * b2_linearSlop;
// Smallest outline we build (0.1 × 0.1 world units at 10 units a metre).
constexpr double kMinOutlineArea = 1e-4;
// Smallest convex piece we hand to Box2D (it asserts above FLT_EPSILON).
constexpr double kMinPieceArea = b2_linearSlop * b2_linearSlop;

struct P {
  double x, y;
};

P ToP(const b2Vec2& v) { return {v.x, v.y}; }
double Cross(const P& o, const P& a, const P& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
double Dist(const P& a, const P& b) { return std::hypot(a.x - b.x, a.y - b.y); }
double SignedArea(std::span<const P> pts) {
  double a = 0.0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    const P& p = pts[i];
    const P& q = pts[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return 0.5 * a;
}

void WeldConsecutive(std::vector<P>& pts) {
  std::vector<P> out;
  for (const P& p : pts)
    if (out.empty() || Dist(p, out.back()) > kWeld) out.push_back(p);
  while (out.size() > 1 && Dist(out.back(), out.front()) <= kWeld) out.pop_back();
  pts = std::move(out);
}

// Whether corner i is flat, or the tip of a zero-width spike.
bool FlatAt(std::span<const P> pts, size_t i) {
  const size_t n = pts.size();
  const P& prev = pts[(i + n - 1) % n];
  const P& next = pts[(i + 1) % n];
  // LineDist(pts[i], prev, next) <= kFlat with the chord's length measured once.
  const double chord = Dist(prev, next);
  const double off = chord <= 0.0 ? Dist(pts[i], prev) : std::fabs(Cross(prev, next, pts[i])) / chord;
  return off <= kFlat || chord <= kWeld;
}

// Dist(a, b) <= limit; a side longer than the limit settles it without the root.
bool Within(const P& a, const P& b, double limit) {
  return std::fabs(a.x - b.x) <= limit && std::fabs(a.y - b.y) <= limit && Dist(a, b) <= limit;
}

bool AnyFlat(std::span<const P> pts) {
  for (size_t i = 0; i < pts.size(); ++i)
    if (FlatAt(pts, i)) return true;
  return false;
}

// Removes flat corners and zero-width spikes until none is left.
void DropFlatCorners(std::vector<P>& pts) {
  bool changed = true;
  while (changed && pts.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      if (FlatAt(pts, i)) {
        pts.erase(pts.begin() + static_cast<long>(i));
        changed = true;
        break;
      }
    }
  }
}

int Orient(const P& a, const P& b, const P& c) {
  double v = Cross(a, b, c);
  return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}
bool OnSegment(const P& a, const P& b, const P& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}
bool SegmentsTouch(const P& a, const P& b, const P& c, const P& d) {
  int o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
  if (o1 != o2 && o3 != o4) return true;
  if (o1 == 0 && OnSegment(a, b, c)) return true;
  if (o2 == 0 && OnSegment(a, b, d)) return true;
  if (o3 == 0 && OnSegment(c, d, a)) return true;
  if (o4 == 0 && OnSegment(c, d, b)) return true;
  return false;
}

bool SelfIntersects(std::span<const P> pts) {
  size_t n = pts.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
      if (SegmentsTouch(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return true;
    }
  return false;
}

bool IsConvex(std::span<const P> pts) {
  for (size_t i = 0, n = pts.size(); i < n; ++i)
    if (Cross(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n]) <= 0.0) return false;
  return true;
}

bool InTriangle(const P& p, const P& a, const P& b, const P& c) {
  return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

// Ear clipping of a simple counter-clockwise polygon into index triangles.
bool EarClip(const std::vector<P>& pts, std::vector<std::vector<int>>& tris) {
  std::vector<int> idx(pts.size());
  std::iota(idx.begin(), idx.end(), 0);
  while (idx.size() > 3) {
    size_t m = idx.size();
    bool found = false;
    for (size_t i = 0; i < m && !found; ++i) {
      int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
      if (Cross(pts[a], pts[b], pts[c]) <= 0.0) continue;  // reflex or flat
      bool empty = true;
      for (int k : idx)
        if (k != a && k != b && k != c && InTriangle(pts[k], pts[a], pts[b], pts[c])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      tris.push_back({a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      found = true;
    }
    if (!found) return false;
  }
  if (Cross(pts[idx[0]], pts[idx[1]], pts[idx[2]]) > 0.0) tris.push_back(idx);
  return true;
}

bool ConvexIndices(const std::vector<P>& pts, const std::vector<int>& poly) {
  for (size_t i = 0, n = poly.size(); i < n; ++i)
    if (Cross(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]) <= 0.0) return false;
  return true;
}

// Hertel–Mehlhorn: joins neighbouring pieces across their shared diagonal while the
// result stays convex and within Box2D's vertex limit.
void MergePieces(const std::vector<P>& pts, std::vector<std::vector<int>>& polys) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i)
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        const auto& A = polys[i];
        const auto& B = polys[j];
        if (A.size() + B.size() - 2 > static_cast<size_t>(b2_maxPolygonVertices)) continue;
        for (size_t k = 0; k < A.size() && !merged; ++k) {
          int u = A[k], v = A[(k + 1) % A.size()];
          auto itV = std::find(B.begin(), B.end(), v);
          if (itV == B.end()) continue;
          size_t bv = static_cast<size_t>(itV - B.begin());
          if (B[(bv + 1) % B.size()] != u) continue;
          // A from v round to u, then B's corners strictly between u and v.
          std::vector<int> out;
          for (size_t s = 0; s < A.size(); ++s) out.push_back(A[(k + 1 + s) % A.size()]);
          size_t bu = (bv + 1) % B.size();
          for (size_t s = 1; s + 1 < B.size(); ++s) out.push_back(B[(bu + s) % B.size()]);
          if (!ConvexIndices(pts, out)) continue;
          polys[i] = std::move(out);
          polys.erase(polys.begin() + static_cast<long>(j));
          merged = true;
        }
      }
  }
}

// Monotone chain hull of points sorted by x then y, counter-clockwise, flat corners
// left out; `hull` holds 2 × the points. Returns the hull's corner count.
size_t SortedHull(std::span<const P> pts, P* hull) {
  return MonotoneHull(pts, hull, [](const P& o, const P& a, const P& b) { return Cross(o, a, b); });
}

bool ByXThenY(const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

}  // namespace

bool MakeValidConvex(std::vector<b2Vec2>& piece) {
  std::vector<P> pts;
  for (const auto& v : piece) {
    P p = ToP(v);
    bool dup = false;
    for (const P& q : pts)
      if (Dist(p, q) <= kWeld) dup = true;
    if (!dup) pts.push_back(p);
  }
  if (pts.size() < 3) return false;
  std::sort(pts.begin(), pts.end(), ByXThenY);
  std::vector<P> hull(2 * pts.size());
  hull.resize(SortedHull(pts, hull.data()));
  DropFlatCorners(hull);
  if (hull.size() < 3 || hull.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  for (size_t i = 0; i < hull.size(); ++i)
    if (Dist(hull[i], hull[(i + 1) % hull.size()]) <= kWeld) return false;
  if (SignedArea(hull) < kMinPieceArea) return false;
  piece.clear();
  for (const P& p : hull) piece.push_back(b2Vec2(static_cast<float>(p.x), static_cast<float>(p.y)));
  return true;
}

ConvexPieces MakeConvexPieces(const std::vector<b2Vec2>& outline) {
  // Most outlines are already a good convex piece: the same piece, found directly.
  if (std::vector<b2Vec2> piece; TakenAsIs(outline, &piece)) {
    ConvexPieces result;
    result.pieces.push_back(std::move(piece));
    return result;
  }
  return MakeConvexPiecesStepByStep(outline);
}

ConvexPieces MakeConvexPiecesStepByStep(const std::vector<b2Vec2>& outline) {
  ConvexPieces result;
  std::vector<P> pts;
  pts.reserve(outline.size());
  for (const auto& v : outline) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
      result.problem = "its outline has a point that is not a number";
      return result;
    }
    pts.push_back(ToP(v));
  }
  WeldConsecutive(pts);
  if (pts.size() < 3) {
    result.problem = "its outline has fewer than 3 distinct points";
    return result;
  }
  DropFlatCorners(pts);
  if (pts.size() < 3) {
    result.problem = "its outline is collinear";
    return result;
  }
  if (SelfIntersects(pts)) {
    result.problem = "its outline intersects itself";
    return result;
  }
  double area = SignedArea(pts);
  if (std::fabs(area) < kMinOutlineArea) {
    result.problem = "its outline is too small";
    return result;
  }
  if (area < 0.0) std::reverse(pts.begin(), pts.end());

  std::vector<std::vector<int>> polys;
  if (IsConvex(pts) && pts.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
    polys.emplace_back(pts.size());
    std::iota(polys[0].begin(), polys[0].end(), 0);
  } else {
    if (!EarClip(pts, polys)) {
      result.problem = "its outline could not be split into convex pieces";
      return result;
    }
    MergePieces(pts, polys);
  }
  for (const auto& poly : polys) {
    std::vector<b2Vec2> piece;
    for (int i : poly) piece.push_back(b2Vec2(static_cast<float>(pts[i].x), static_cast<float>(pts[i].y)));
    if (MakeValidConvex(piece))
      result.pieces.push_back(std::move(piece));
    else
      result.dropped++;
  }
  if (result.pieces.empty()) result.problem = "its outline is too thin to make a shape";
  return result;
}

bool TakenAsIs(std::span<const b2Vec2> outline, std::vector<b2Vec2>* piece) {
  constexpr size_t kMax = b2_maxPolygonVertices;
  // Beyond Box2D's corner limit an outline always becomes several pieces.
  const size_t n = outline.size();
  if (n < 3 || n > kMax) return false;
  std::array<P, kMax> buf;
  for (size_t i = 0; i < n; ++i) {
    if (!std::isfinite(outline[i].x) || !std::isfinite(outline[i].y)) return false;
    buf[i] = ToP(outline[i]);
  }
  std::span<P> pts(buf.data(), n);
  // Each step MakeConvexPieces takes, asked only whether it would change anything.
  for (size_t i = 0; i < n; ++i)
    if (Within(pts[i], pts[(i + n - 1) % n], kWeld)) return false;
  if (AnyFlat(pts) || SelfIntersects(pts)) return false;
  const double area = SignedArea(pts);
  if (std::fabs(area) < kMinOutlineArea) return false;
  if (area < 0.0) std::reverse(pts.begin(), pts.end());
  if (!IsConvex(pts)) return false;
  // MakeValidConvex on the whole outline keeps every point.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < i; ++j)
      if (Within(pts[i], pts[j], kWeld)) return false;
  std::sort(pts.begin(), pts.end(), ByXThenY);
  std::array<P, 2 * kMax> hullBuf;
  const size_t corners = SortedHull(pts, hullBuf.data());
  if (corners != n) return false;
  std::span<const P> hull(hullBuf.data(), corners);
  if (AnyFlat(hull)) return false;
  for (size_t i = 0; i < n; ++i)
    if (Within(hull[i], hull[(i + 1) % n], kWeld)) return false;
  if (SignedArea(hull) < kMinPieceArea) return false;
  if (piece) {
    piece->clear();
    for (const P& p : hull) piece->push_back(b2Vec2(static_cast<float>(p.x), static_cast<float>(p.y)));
  }
  return true;
}

}  // namespace engine::physics_detail
