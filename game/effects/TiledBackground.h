#pragma once
// A tiled quad that covers the screen with whole tiles at the pixel-perfect scale. The
// quad's sprite renderer spans one texel before scaling, so the local scale counts texels.
#include <cstdint>

#include "engine/core/Component.h"

namespace zanshin {

class TiledBackground : public engine::Component {
 public:
  int32_t textureSize = 32;  // the tile's size in texels
  bool isScaledHorz = false;
  bool isScaledVert = false;
  float newWidth = 1.0f;
  float newHeight = 1.0f;
  // Screen pixels per texel; 0 reads it from the main camera and the sprite's texel size.
  float pixelScale = 0.0f;

  void Start() override;

  // Tiles across a span of `screenPixels` at `scale` pixels per texel (at least one).
  static float TilesFor(float screenPixels, float scale, int32_t textureSize);
  float CurrentPixelScale() const;
};

}  // namespace zanshin
