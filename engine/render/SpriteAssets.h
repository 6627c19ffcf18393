#pragma once
// Sprite files under the asset root. A sprite name ("ninja", "sprites/ninja",
// "ui/button.png") resolves to an SVG or PNG file; SVGs are rasterised at the pixel size
// the screen needs. The root is $ZANSHIN_ASSETS, else "assets" in the working folder,
// unless the app sets one.
#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace engine::SpriteAssets {

void SetRoot(const std::string& root);
const std::string& Root();
// The file a sprite name stands for, or empty when there is none.
std::string Resolve(const std::string& name);
bool IsVector(const std::string& name);
// The picture's own size in pixels (an SVG's width/height or viewBox); (0, 0) when missing.
glm::vec2 NaturalSize(const std::string& name);
// The fraction of its drawn size a soft SVG may be rasterised at (its root tag's
// data-raster-scale, in (0, 1]); 1 for everything else.
float RasterScale(const std::string& name);
// A fresh surface whose longer side is about `longSide` pixels (SVG), or the PNG as
// stored. nullptr when missing or unreadable. The caller frees it.
SDL_Surface* LoadSurface(const std::string& name, int longSide);

// A sprite's file as read, holding its own copy of the bytes: rasterising one touches
// nothing shared, so it may run on another thread.
struct Picture {
  std::shared_ptr<const std::string> bytes;  // empty when missing or unreadable
  bool vector = false;
  glm::vec2 natural{0.0f};
  uint64_t contentA = 0, contentB = 0;  // the bytes' key in the picture cache (vector pictures)
};
Picture Find(const std::string& name);
// LoadSurface for a picture already found; safe on any thread. An SVG is read from the
// picture cache (RasterCache) when it was rasterised at that size before, and stored
// there when it is rasterised.
SDL_Surface* Rasterise(const Picture& picture, int longSide);
// Forgets what was read (after the files changed, or a new root).
void Clear();

}  // namespace engine::SpriteAssets
