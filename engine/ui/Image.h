#pragma once
// A sprite (or, without one, a plain rectangle of its colour) stretched over its
// rectangle. fillAmount keeps the left part only: 0.25 shows the left quarter.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  std::string sprite;  // asset name; empty draws a plain rectangle
  float fillAmount = 1.0f;

  void Draw(Painter& painter, const RectF& r, float pixelsPerUnit) const override;
};

}  // namespace engine
