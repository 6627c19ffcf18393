/*
 * Gathers textured triangles and merges neighbouring lists into fewer SDL draw calls.
 * GeometryBatch maps quads to target space as they are added, then Draw hands them to the
 * context's batcher, or straight to SDL without one. The batcher holds triangles back until the
 * texture changes, the vertex limit would be passed, or it is flushed or destroyed, which keeps
 * them in submission order.
 */
#pragma once
// Triangle lists for SDL_RenderGeometry, built in world space and mapped to the target.
#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Joins consecutive triangle lists that share a texture into one SDL_RenderGeometry call.
class GeometryBatcher {
 public:
  explicit GeometryBatcher(SDL_Renderer* sdl) : sdl_(sdl) {}
  // Draws what is still waiting, so the renderer must outlive the batcher.
  ~GeometryBatcher() { Flush(); }
  GeometryBatcher(const GeometryBatcher&) = delete;
  GeometryBatcher& operator=(const GeometryBatcher&) = delete;

  void Submit(SDL_Texture* texture, const SDL_Vertex* v, int nv, const int* idx, int ni) {
    if (ni <= 0) return;
    // Must run before texture_ changes, because Flush draws the waiting triangles with the old
    // one. A single list above the limit still goes in whole.
    if (texture != texture_ || vertices_.size() + static_cast<size_t>(nv) > kMaxVertices) Flush();
    texture_ = texture;
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + nv);
    // Indices count from the list's own start; with 4 vertices already waiting, index 2 becomes 6.
    for (int i = 0; i < ni; ++i) indices_.push_back(base + idx[i]);
  }
  void Flush() {
    if (!indices_.empty())
      SDL_RenderGeometry(sdl_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                         static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
  }

 private:
  static constexpr size_t kMaxVertices = 65536;
  SDL_Renderer* sdl_;
  // Not owned: it has to stay alive until the triangles using it are flushed.
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

struct GeometryBatch {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Corners in order bottom-left, bottom-right, top-right, top-left (world space), with
  // texture coordinates in SDL's convention (v down).
  void AddQuad(const DrawContext& ctx, const glm::vec2 corners[4], const glm::vec2 uv[4], SDL_Color color) {
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) {
      glm::vec2 p = ctx.ToTarget(corners[i]);
      vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{uv[i].x, uv[i].y}});
    }
    // Two triangles sharing the diagonal from corner 0 to 2; a second quad gets 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }
  // Leaves the lists filled, so the batch can be drawn again until Clear. Submit copies them, so
  // clearing right afterwards is fine.
  void Draw(const DrawContext& ctx, SDL_Texture* texture) const {
    if (indices.empty()) return;
    if (ctx.batcher) {
      ctx.batcher->Submit(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()));
      return;
    }
    SDL_RenderGeometry(ctx.sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }
};

}  // namespace engine
