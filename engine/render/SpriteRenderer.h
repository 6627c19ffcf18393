#pragma once
// Draws a sprite (an SVG or PNG asset, see SpriteAssets.h) in the world, turned and
// scaled by the object's transform. The sprite's world size is `size`, or its own pixel
// size divided by `pixelsPerUnit` when `size` is zero.
//
// Tiling: `tiling` repeats the picture across the quad and `uvOffset` shifts it, wrapping
// (scrolling scenery, tiled backgrounds). Offsets are in picture widths/heights.
#include <glm/vec2.hpp>

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  std::string sprite;
  glm::vec2 size{0.0f};
  float pixelsPerUnit = 1.0f;
  glm::vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left of the picture
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  glm::vec2 tiling{1.0f, 1.0f};
  glm::vec2 uvOffset{0.0f, 0.0f};

  // World size of the quad before the transform's scale.
  glm::vec2 localSize() const;
  // The pixels of the picture's longer side on the target (per tile when tiled).
  float DrawnPixels(const DrawContext& ctx) const;
  Bounds bounds() const override;
  void Draw(const DrawContext& ctx) override;
  void Prefetch(const DrawContext& ctx) override;
  bool HasContent() const override { return !sprite.empty() && color.a > 0.0f; }

 private:
  void Corners(glm::vec2 out[4]) const;
};

}  // namespace engine
