/*
 * Creates the SDL target texture on the first request and, on destruction, has the render system
 * forget this object before the texture goes.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

RenderTexture::~RenderTexture() {
  if (RenderSystem::Exists()) RenderSystem::Get().ForgetRenderTexture(this);
  if (tex_) SDL_DestroyTexture(tex_);
}

SDL_Texture* RenderTexture::texture() {
  if (!tex_ && RenderSystem::Exists() && RenderSystem::Get().sdlRenderer()) {
    tex_ = RenderSystem::Get().CreateTargetTexture(width_, height_);
    // Tracked only on success; after a failure the next call tries again.
    if (tex_) RenderSystem::Get().TrackRenderTexture(this);
  }
  return tex_;
}

}  // namespace engine
