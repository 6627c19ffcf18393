#pragma once
// Screen-space 2D drawing in logical pixels (origin top-left, y down), used by the UI
// canvas and other overlays. The render backend implements it over SDL_Renderer; tests
// may record calls instead.
#include <glm/vec2.hpp>

#include <cmath>
#include <string>

#include "engine/core/Color.h"

namespace engine {

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  // The overlap of two rectangles (zero-sized when they do not meet).
  RectF Intersect(const RectF& o) const {
    float x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
    float x1 = x + w < o.x + o.w ? x + w : o.x + o.w, y1 = y + h < o.y + o.h ? y + h : o.y + o.h;
    return {x0, y0, x1 > x0 ? x1 - x0 : 0.0f, y1 > y0 ? y1 - y0 : 0.0f};
  }
};

// The box a picture drawn into r and turned by `rotation` degrees may cover: r itself,
// or when turned the square about the circle through its corners, which holds it at any
// angle.
inline RectF TurnedBounds(const RectF& r, float rotation) {
  if (rotation == 0.0f) return r;
  const float reach = 0.5f * std::hypot(r.w, r.h);
  return {r.x + r.w * 0.5f - reach, r.y + r.h * 0.5f - reach, 2.0f * reach, 2.0f * reach};
}
// True when `box` lies wholly outside a frame of `size` (origin top-left).
inline bool OutsideFrame(const RectF& box, glm::vec2 size) {
  return box.x >= size.x || box.y >= size.y || box.x + box.w <= 0.0f || box.y + box.h <= 0.0f;
}

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Painter {
 public:
  virtual ~Painter() = default;
  // Logical size of the target (e.g. 1920x1080).
  virtual glm::vec2 Size() const = 0;
  virtual void FillRect(const RectF& r, const Color& c) = 0;
  // A sprite (asset name) stretched into r; fillX in 0..1 keeps the left part only
  // (horizontal fill), rotation in degrees about the rect's centre.
  virtual void DrawSprite(const std::string& sprite, const RectF& r, const Color& tint, float fillX = 1.0f,
                          float rotation = 0.0f) = 0;
  // Text in font (asset name; empty = the default font) at sizePx, aligned within r.
  virtual void DrawText(const std::string& text, const std::string& font, float sizePx, const RectF& r, TextAlign align,
                        const Color& c) = 0;
  virtual glm::vec2 MeasureText(const std::string& text, const std::string& font, float sizePx) = 0;
  virtual void PushClip(const RectF& r) = 0;
  virtual void PopClip() = 0;
};

}  // namespace engine
