#pragma once
// Screen-space 2D drawing in logical pixels (origin top-left, y down), used by the UI
// canvas and other overlays. The render backend implements it over SDL_Renderer; tests
// may record calls instead.
#include <glm/vec2.hpp>

#include <string>

#include "engine/core/Color.h"

namespace engine {

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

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
  virtual void DrawText(const std::string& text, const std::string& font, float sizePx, const RectF& r,
                        TextAlign align, const Color& c) = 0;
  virtual glm::vec2 MeasureText(const std::string& text, const std::string& font, float sizePx) = 0;
  virtual void PushClip(const RectF& r) = 0;
  virtual void PopClip() = 0;
};

}  // namespace engine
