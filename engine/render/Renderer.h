#pragma once
// The base of everything the cameras draw in the world: sprites, lines, meshes and
// particles. Renderers are drawn in (sortingLayer, sortingOrder, creation) order, and
// only by cameras whose culling mask holds the object's layer and whose view they touch.
#include <SDL2/SDL.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class RenderSystem;
class GeometryBatcher;

// How world coordinates land on the target being drawn (pixels, y down).
struct DrawContext {
  SDL_Renderer* sdl = nullptr;
  RenderSystem* system = nullptr;
  glm::vec2 viewMin{0.0f};  // world rectangle the camera sees
  glm::vec2 viewMax{0.0f};
  glm::vec2 targetSize{0.0f};  // pixels of the target
  float pixelsPerUnit = 1.0f;  // target pixels per world unit (vertical)
  // Triangles go through here, so runs of one texture become one draw call. Anything
  // drawn with other SDL calls must Flush() it first.
  GeometryBatcher* batcher = nullptr;
  // How many pictures Prefetch may have under way at once (RenderSystem's limits).
  std::size_t prefetchAtOnce = 8;

  glm::vec2 ToTarget(glm::vec2 world) const {
    return {(world.x - viewMin.x) / (viewMax.x - viewMin.x) * targetSize.x,
            (viewMax.y - world.y) / (viewMax.y - viewMin.y) * targetSize.y};
  }
};

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  int sortingLayer = 0;
  int sortingOrder = 0;

  virtual Bounds bounds() const = 0;
  // Draws itself through ctx.sdl. Only called while active and enabled.
  virtual void Draw(const DrawContext& ctx) = 0;
  // Before a frame's Draw calls: starts rasterising, on worker threads, what Draw will
  // ask for, so a frame that meets many new pictures reads them side by side.
  virtual void Prefetch(const DrawContext& /*ctx*/) {}
  // False when there is nothing to draw (no particles alive, no points, ...).
  virtual bool HasContent() const { return true; }

  uint64_t creationOrder() const { return creationOrder_; }

  // Subclasses overriding these must call the base.
  void OnEnable() override;
  void OnDisable() override;

  // Enabled renderers of live objects, in no particular order.
  static const std::vector<Renderer*>& Registered();

 private:
  void Unregister();
  uint64_t creationOrder_;
  int registryIndex_ = -1;
};

// Helpers shared by the renderers.
inline SDL_Color ToSdl(const Color& c) { return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()}; }

}  // namespace engine
