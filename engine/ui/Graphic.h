#pragma once
// Something a canvas draws: an image or a text. Its colour is multiplied by `tint`,
// which a control (button, toggle, slider) sets for its pressed and disabled looks.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Painter.h"

namespace engine {

class Canvas;

inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

class Graphic : public Component {
 public:
  Color color = Color::White();
  // Whether the graphic catches pointers (and so hides what is below it).
  bool raycastTarget = true;
  Color tint = Color::White();

  Color drawColor() const { return color * tint; }
  // Draws into r (painter space); pixelsPerUnit converts canvas units to pixels.
  virtual void Draw(Painter& painter, const RectF& r, float pixelsPerUnit) const = 0;
};

}  // namespace engine
