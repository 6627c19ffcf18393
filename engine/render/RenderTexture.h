#pragma once
// An off-screen picture the world can be drawn into (a camera's target, a captured
// screen) and that meshes and sprites can then use as their texture.
#include <SDL2/SDL.h>

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The SDL target texture, created on first use; nullptr without a render system.
  SDL_Texture* texture();
  // True once something has been drawn into it.
  bool hasContent() const { return hasContent_; }
  void MarkDrawn() { hasContent_ = true; }

 private:
  friend class RenderSystem;
  int width_, height_;
  SDL_Texture* tex_ = nullptr;
  bool hasContent_ = false;
};

}  // namespace engine
