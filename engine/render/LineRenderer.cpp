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
  float pad = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
  b.size += glm::vec3(2 * pad, 2 * pad, 0);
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

  static thread_local GeometryBatch batch;
  batch.Clear();
  const glm::vec2 uv[4] = {};
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    glm::vec2 a(pts[i]), b(pts[i + 1]);
    glm::vec2 d = b - a;
    float len = glm::length(d);
    if (len < 1e-6f) continue;
    glm::vec2 n(-d.y / len, d.x / len);
    float ta = along[i] / total, tb = along[i + 1] / total;
    float wa = (startWidth + (endWidth - startWidth) * ta) * widthMultiplier * 0.5f;
    float wb = (startWidth + (endWidth - startWidth) * tb) * widthMultiplier * 0.5f;
    SDL_Color ca = ToSdl(Lerp(startColor, endColor, ta)), cb = ToSdl(Lerp(startColor, endColor, tb));
    const glm::vec2 q[4] = {a - n * wa, b - n * wb, b + n * wb, a + n * wa};
    batch.AddQuad(ctx, q, uv, ca);
    // The far end takes its own colour.
    size_t base = batch.vertices.size() - 4;
    batch.vertices[base + 1].color = cb;
    batch.vertices[base + 2].color = cb;
  }
  batch.Draw(ctx, nullptr);
}

}  // namespace engine
