/*
 * Draws a triangle mesh by moving its vertices to target pixels on the CPU and handing them to
 * SDL, through the batcher when there is one. Draw settles the texture and tint, builds the
 * vertices, then checks the indices before submitting. It needs a non-null mesh, which HasContent
 * establishes beforehand.
 */
#include "engine/render/MeshRenderer.h"

#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteAssets.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
  if (!mesh || mesh->vertices.empty()) return {transform().position(), glm::vec3(0.0f)};
  Bounds b{transform().TransformPoint(mesh->vertices[0]), glm::vec3(0.0f)};
  for (auto& v : mesh->vertices) b.Encapsulate(transform().TransformPoint(v));
  return b;
}

void MeshRenderer::Draw(const DrawContext& ctx) {
  SDL_Texture* tex = nullptr;
  Color tint = color;
  if (material) {
    tint = {tint.r * material->color.r, tint.g * material->color.g, tint.b * material->color.b,
            tint.a * material->color.a};
    if (material->mainTexture) {
      tex = material->mainTexture->texture();
    } else if (!material->sprite.empty()) {
      Bounds b = bounds();
      // The larger world side in pixels picks the raster size: bounds of 2 by 3 units at 100
      // pixels per unit ask for 300.
      float px = std::max(b.size().x, b.size().y) * ctx.pixelsPerUnit;
      tex = ctx.system->SpriteTexture(material->sprite, px).texture;
    }
  }
  // The transform's parts once, not per vertex.
  glm::vec3 origin = transform().TransformPoint(glm::vec3(0.0f));
  // Where the x and y axes land: vertex (2, 3) goes to origin + 2 ex + 3 ey, which saves a full
  // transform per vertex.
  glm::vec3 ex = transform().TransformPoint(glm::vec3(1, 0, 0)) - origin;
  glm::vec3 ey = transform().TransformPoint(glm::vec3(0, 1, 0)) - origin;

  static thread_local std::vector<SDL_Vertex> verts;
  verts.clear();
  const auto& m = *mesh;
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const glm::vec3& v = m.vertices[i];
    glm::vec2 w = glm::vec2(origin) + glm::vec2(ex) * v.x + glm::vec2(ey) * v.y;
    glm::vec2 p = ctx.ToTarget(w);
    Color c = i < m.colors.size() ? Color{m.colors[i].r * tint.r, m.colors[i].g * tint.g, m.colors[i].b * tint.b,
                                          m.colors[i].a * tint.a}
                                  : tint;
    glm::vec2 uv = i < m.uv.size() ? m.uv[i] : glm::vec2(0.0f);
    // Mesh coordinates have v up while SDL's run down, so v = 0.25 becomes 0.75.
    verts.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, ToSdl(c), SDL_FPoint{uv.x, 1.0f - uv.y}});
  }
  // Indices outside the vertex list would make SDL refuse the whole mesh.
  int n = static_cast<int>(verts.size());
  for (int idx : m.triangles)
    if (idx < 0 || idx >= n) return;
  if (m.triangles.size() % 3 != 0) return;
  if (ctx.batcher)
    ctx.batcher->Submit(tex, verts.data(), n, m.triangles.data(), static_cast<int>(m.triangles.size()));
  else
    SDL_RenderGeometry(ctx.sdl, tex, verts.data(), n, m.triangles.data(), static_cast<int>(m.triangles.size()));
}

}  // namespace engine
