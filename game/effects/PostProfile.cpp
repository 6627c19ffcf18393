/*
 * Gives callers a pointer that is never null; without a render system they share one static
 * object.
 */
#include "game/effects/PostProfile.h"

#include "engine/render/PostEffects.h"
#include "engine/render/RenderSystem.h"

namespace zanshin {

engine::PostEffects* ScreenPostProfile() {
  if (engine::RenderSystem::Exists()) return &engine::RenderSystem::Get().postEffects();
  static engine::PostEffects standIn;
  return &standIn;
}

}  // namespace zanshin
