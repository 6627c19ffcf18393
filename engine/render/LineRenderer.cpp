/*
 * Turns a list of points into a strip of coloured quads and works out the box around them. Both
 * Draw and bounds start from WorldPoints, which applies the transform and closes loops, so they
 * follow the same path. Draw then goes over the points in stages: distances along the line, mitred
 * offsets, and finally quads gathered in one batch.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/Geometry.h"

namespace engine {

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
  std::vector<glm::vec3> pts = positions;
  if (!useWorldSpace)
    for (auto& p : pts) p = transform().TransformPoint(p);
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  return pts;
}

Bounds LineRenderer::bounds() const {
  auto pts = WorldPoints();
  if (pts.empty()) return {transform().position(), glm::vec3(0.0f)};
  Bounds b{pts[0], glm::vec3(0.0f)};
  for (auto& p : pts) b.Encapsulate(p);
  // Half the widest width on either side: widths 2 and 4 with a multiplier of 0.5 give a pad of 1.
  float pad = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
  b.extents += glm::vec3(pad, pad, 0);
  return b;
}

void LineRenderer::Draw(const DrawContext& ctx) {
  auto pts = WorldPoints();
  if (pts.size() < 2) return;
  // Width and colour follow the distance along the line.
  std::vector<float> along(pts.size(), 0.0f);
  for (size_t i = 1; i < pts.size(); ++i)
    along[i] = along[i - 1] + glm::length(glm::vec2(pts[i]) - glm::vec2(pts[i - 1]));
  float total = std::max(along.back(), 1e-6f);

  // Mitred joins: each point is offset along the mean of its two segment normals,
  // lengthened so both segments keep their width (capped for sharp turns).
  size_t n = pts.size();
  // WorldPoints repeats a loop's first point at its end, so a triangle arrives as 4 points; the
  // two ends then join through normals.back() and normals.front().
  bool closed = loop && n > 3;
  std::vector<glm::vec2> normals(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    glm::vec2 d = glm::vec2(pts[i + 1]) - glm::vec2(pts[i]);
    float len = glm::length(d);
    // A segment without length has no direction, so it borrows the previous normal, or (0, 1) at
    // the start.
    normals[i] = len < 1e-6f ? (i ? normals[i - 1] : glm::vec2(0, 1)) : glm::vec2(-d.y / len, d.x / len);
  }
  std::vector<glm::vec2> offsets(n);
  for (size_t i = 0; i < n; ++i) {
    bool hasPrev = i > 0 || closed, hasNext = i + 1 < n || closed;
    glm::vec2 prev = i > 0 ? normals[i - 1] : normals.back();
    glm::vec2 next = i + 1 < n ? normals[i] : normals.front();
    if (!hasPrev) prev = next;
    if (!hasNext) next = prev;
    glm::vec2 m = prev + next;
    float ml = glm::length(m);
    m = ml < 1e-4f ? next : m / ml;
    // A right-angle turn gives 0.707, so the offset is 1.41 half-widths; the floor of 0.5 is
    // reached at a turn of 120 degrees.
    float cosHalf = std::max(glm::dot(m, next), 0.5f);  // at most twice the width
    float t = along[i] / total;
    float w = (startWidth + (endWidth - startWidth) * t) * widthMultiplier * 0.5f;
    offsets[i] = m * (w / cosHalf);
  }
  static thread_local GeometryBatch batch;
  batch.Clear();
  const glm::vec2 uv[4] = {};
  for (size_t i = 0; i + 1 < n; ++i) {
    glm::vec2 a(pts[i]), b(pts[i + 1]);
    SDL_Color ca = ToSdl(Lerp(startColor, endColor, along[i] / total));
    SDL_Color cb = ToSdl(Lerp(startColor, endColor, along[i + 1] / total));
    const glm::vec2 q[4] = {a - offsets[i], b - offsets[i + 1], b + offsets[i + 1], a + offsets[i]};
    batch.AddQuad(ctx, q, uv, ca);
    // The far end takes its own colour.
    size_t base = batch.vertices.size() - 4;
    batch.vertices[base + 1].color = cb;
    batch.vertices[base + 2].color = cb;
  }
  batch.Draw(ctx, nullptr);
}

}  // namespace engine
