#pragma once
// The monotone chain: the counter-clockwise convex hull of points already sorted by x
// then y, flat and repeated corners left out. Shared by the physics' convex pieces and
// the shatter's geometry, each over its own point type.
#include <cstddef>
#include <span>

namespace engine {

// Writes the hull into `hull`, which has room for 2 × the points, and returns its corner
// count. `cross(o, a, b)` is the cross product of (a − o) and (b − o).
template <class Point, class Cross>
std::size_t MonotoneHull(std::span<const Point> pts, Point* hull, Cross cross) {
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0) k--;
    hull[k++] = pts[i];
  }
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0) k--;
    hull[k++] = pts[i - 1];
  }
  return k > 0 ? k - 1 : 0;
}

}  // namespace engine
