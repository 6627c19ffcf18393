/*
 * Turns a sprite into textured quads on the target. Corners places the quad in the world from its
 * size, pivot and transform, and both bounds and Draw start from it, so the two agree. Prefetch
 * and Draw ask for the picture at the same DrawnPixels size. A tiled or shifted picture is cut by
 * Split into one quad per visible piece, and the pieces go out as one batch.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAssets.h"

namespace engine {
namespace {

// Splits [offset, offset + count) at whole numbers: pieces of the quad (fractions of its
// side) with the picture coordinates they show (within 0..1).
struct Span {
  float from, to;    // along the quad, 0..1
  float uFrom, uTo;  // along the picture, 0..1
};
// Offset 0.25 with count 2 covers 0.25 to 2.25 and gives three pieces: 0 to 0.375 of the quad
// shows 0.25 to 1 of the picture, 0.375 to 0.875 shows all of it, and 0.875 to 1 shows 0 to 0.25.
void Split(float offset, float count, std::vector<Span>& out) {
  out.clear();
  if (count <= 0.0f) return;
  float start = offset, end = offset + count;
  float cell = std::floor(start);
  while (cell < end && out.size() < 512) {
    float a = std::max(start, cell), b = std::min(end, cell + 1.0f);
    if (b > a) out.push_back({(a - start) / count, (b - start) / count, a - cell, b - cell});
    cell += 1.0f;
  }
}
}  // namespace

glm::vec2 SpriteRenderer::localSize() const {
  if (size.x != 0.0f || size.y != 0.0f) return size;
  glm::vec2 n = SpriteAssets::NaturalSize(sprite);
  return n / std::max(pixelsPerUnit, 1e-6f);
}

void SpriteRenderer::Corners(glm::vec2 out[4]) const {
  glm::vec2 s = localSize();
  glm::vec3 scale = transform().lossyScale();
  glm::vec3 pos = transform().position();
  float rad = transform().rotation() * kDegToRad;
  float c = std::cos(rad), sn = std::sin(rad);
  // The order is bottom-left, bottom-right, top-right, top-left before scaling and turning; the uv
  // arrays in Draw and its point lookup depend on it.
  const glm::vec2 local[4] = {{-pivot.x * s.x, -pivot.y * s.y},
                              {(1 - pivot.x) * s.x, -pivot.y * s.y},
                              {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y},
                              {-pivot.x * s.x, (1 - pivot.y) * s.y}};
  for (int i = 0; i < 4; ++i) {
    glm::vec2 p(local[i].x * scale.x, local[i].y * scale.y);
    out[i] = {pos.x + p.x * c - p.y * sn, pos.y + p.x * sn + p.y * c};
  }
}

Bounds SpriteRenderer::bounds() const {
  glm::vec2 k[4];
  Corners(k);
  glm::vec2 mn = k[0], mx = k[0];
  // Turning or a negative scale can put any corner at an extreme, so all four are compared.
  for (auto& p : k) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  float z = transform().position().z;
  return Bounds::FromMinMax({mn, z}, {mx, z});
}

float SpriteRenderer::DrawnPixels(const DrawContext& ctx) const {
  glm::vec2 scale = glm::abs(glm::vec2(transform().lossyScale()));
  glm::vec2 px = glm::abs(localSize()) * scale * ctx.pixelsPerUnit;
  // An 8 by 2 quad at 50 pixels per unit is 400 by 100 pixels; tiling of 4 by 1 makes each tile
  // 100 by 100, so 100 is returned.
  px.x /= std::max(std::abs(tiling.x), 1e-3f);
  px.y /= std::max(std::abs(tiling.y), 1e-3f);
  return std::max(px.x, px.y);
}

void SpriteRenderer::Prefetch(const DrawContext& ctx) {
  ctx.system->PrefetchSprite(sprite, DrawnPixels(ctx), ctx.prefetchAtOnce);
}

void SpriteRenderer::Draw(const DrawContext& ctx) {
  glm::vec2 k[4];
  Corners(k);
  // Rasterise for the size the picture has on the target (per tile when tiled).
  auto tex = ctx.system->SpriteTexture(sprite, DrawnPixels(ctx));
  if (!tex.texture) return;

  static thread_local GeometryBatch batch;
  batch.Clear();
  SDL_Color col = ToSdl(color);
  bool tiled = tiling != glm::vec2(1.0f) || uvOffset != glm::vec2(0.0f);
  if (!tiled) {
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float v0 = flipY ? 0.0f : 1.0f, v1 = 1.0f - v0;  // SDL's v runs down the picture
    const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    batch.AddQuad(ctx, k, uv, col);
  } else {
    static thread_local std::vector<Span> xs, ys;
    // Whole pictures of offset change nothing in a repeating pattern, so only the fraction is
    // kept: -0.25 becomes 0.75.
    Split(uvOffset.x - std::floor(uvOffset.x), tiling.x, xs);
    Split(uvOffset.y - std::floor(uvOffset.y), tiling.y, ys);
    auto at = [&](float fx, float fy) {  // a point of the quad from its fractions
      glm::vec2 bottom = k[0] + (k[1] - k[0]) * fx, top = k[3] + (k[2] - k[3]) * fx;
      return bottom + (top - bottom) * fy;
    };
    for (auto& sy : ys)
      for (auto& sx : xs) {
        // A flip mirrors where the piece lies and leaves its uv alone, so the tiled pattern turns
        // over as a whole: a piece from 0 to 0.375 runs from 1 back to 0.625.
        float fx0 = flipX ? 1 - sx.from : sx.from, fx1 = flipX ? 1 - sx.to : sx.to;
        float fy0 = flipY ? 1 - sy.from : sy.from, fy1 = flipY ? 1 - sy.to : sy.to;
        const glm::vec2 q[4] = {at(fx0, fy0), at(fx1, fy0), at(fx1, fy1), at(fx0, fy1)};
        const glm::vec2 uv[4] = {
            {sx.uFrom, 1 - sy.uFrom}, {sx.uTo, 1 - sy.uFrom}, {sx.uTo, 1 - sy.uTo}, {sx.uFrom, 1 - sy.uTo}};
        batch.AddQuad(ctx, q, uv, col);
      }
  }
  batch.Draw(ctx, tex.texture);
}

}  // namespace engine
