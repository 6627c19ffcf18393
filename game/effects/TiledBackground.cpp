/*
 * Works out once, at start, how many whole tiles cover the screen, then sets the quad's scale and
 * its sprite's tiling from the same counts so that the texture is not stretched.
 */
#include "game/effects/TiledBackground.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace zanshin {

float TiledBackground::TilesFor(float screenPixels, float scale, int32_t size) {
  if (scale <= 0.0f || size <= 0) return 1.0f;
  // Rounds up so no gap is left: 1080 pixels at scale 4 with 32-texel tiles is 8.44 tiles, so 9.
  return std::max(1.0f, std::ceil(screenPixels / (scale * static_cast<float>(size))));
}

float TiledBackground::CurrentPixelScale() const {
  if (pixelScale > 0.0f) return pixelScale;
  auto* cam = engine::Camera::main();
  auto* sr = GetComponent<engine::SpriteRenderer>();
  if (!cam || !sr || cam->orthographicSize <= 0.0f) return 1.0f;
  // orthographicSize is half the view's height: 1080 pixels over 2 * 135 units gives 4 pixels per
  // unit.
  float pixelsPerUnit = static_cast<float>(cam->pixelHeight()) / (2.0f * cam->orthographicSize);
  float texel = sr->localSize().y;  // world units of one texel
  // The pixel-perfect camera only scales by whole steps.
  return std::max(1.0f, std::floor(pixelsPerUnit * texel));
}

void TiledBackground::Start() {
  float s = CurrentPixelScale();
  auto* cam = engine::Camera::main();
  float W = cam ? static_cast<float>(cam->pixelWidth()) : 1920.0f;
  float H = cam ? static_cast<float>(cam->pixelHeight()) : 1080.0f;
  // An axis that is not flagged keeps the tile count it was given.
  if (isScaledHorz) newWidth = TilesFor(W, s, textureSize);
  if (isScaledVert) newHeight = TilesFor(H, s, textureSize);
  float t = static_cast<float>(textureSize);
  transform().localScale = {newWidth * t, newHeight * t, 1.0f};
  if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->tiling = {newWidth, newHeight};
}

}  // namespace zanshin
