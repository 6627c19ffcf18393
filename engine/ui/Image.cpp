/*
 * Paints the sprite or plain rectangle with its fill clamped to 0..1: 1.5 shows it whole, -1 draws
 * nothing.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::Draw(Painter& painter, const RectF& r, float /*pixelsPerUnit*/) const {
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  if (sprite.empty()) {
    painter.FillRect({r.x, r.y, r.w * fill, r.h}, drawColor());
  } else {
    painter.DrawSprite(sprite, r, drawColor(), fill);
  }
}

}  // namespace engine
