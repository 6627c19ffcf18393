/*
 * Start measures one picture's width and records the layer's resting place; Update then steps the
 * layer left each frame and returns it there once it has moved further than that width.
 */
#include "game/effects/AnimatedTexture.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

void AnimatedTexture::Start() {
  isPaused = false;
  GameRun* gm = Manager<GameRun>();
  if (gm) gameManager = gm->ref<GameRun>();
  if (auto* child = backgroundChild.get())
    if (auto* sr = child->GetComponent<engine::SpriteRenderer>()) repeatWidth = sr->bounds().size().x;
  if (gm) {
    sprintMult = gm->sprintMult;
    if (gm->isEightMirrorEquipped) transform().localPosition.y += mirrorY;
  }
  // Taken after the mirror lift: Update restores this position at each wrap, so an earlier reading
  // would undo the lift.
  startPosition = transform().position();
}

bool AnimatedTexture::PlayerSprinting() const {
  GameRun* gm = gameManager.get();
  return gm && gm->IsPlayerSprinting();
}

void AnimatedTexture::Update() {
  if (!GameRun::gameStarted || isPaused) return;
  glm::vec3 pos = transform().position();
  // Without a measured picture there is nothing to wrap to: keep scrolling only.
  if (repeatWidth > 0.0f && pos.x < startPosition.x - repeatWidth) {
    transform().SetPosition(startPosition);
    // The step below starts from pos, so leaving the old value here would cancel the wrap.
    pos = startPosition;
  }
  offset = speed * engine::Time::deltaTime() * tigerSenseMult;
  if (PlayerSprinting()) offset *= sprintMult;
  transform().SetPosition({pos.x - offset.x, pos.y, pos.z});
}

}  // namespace zanshin
