#pragma once
// Triangle lists for SDL_RenderGeometry, built in world space and mapped to the target.
#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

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
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
  }
  void Draw(const DrawContext& ctx, SDL_Texture* texture) const {
    if (indices.empty()) return;
    SDL_RenderGeometry(ctx.sdl, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
  }
};

}  // namespace engine
