/*
 * PlayEffect sounds the cue at once and shows its picture and particles a tenth of a second later,
 * from a routine. Follow ties the child Icon to an enemy, and LateUpdate then moves that child
 * alone each frame, until the enemy is gone or Unfollow lets go and hides it. Tell adds a short
 * flash on top. The parts are looked up when first needed, so the cue may be raised before Start
 * has run.
 */
#include "game/enemies/Warning.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundTrace.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"
#include "game/util/SpriteAnimation.h"
#include "game/world/SoundClips.h"

namespace zanshin {

Warning::Warning() : ownAudio_(std::make_unique<engine::AudioSource>()) { audio = ownAudio_.get(); }
// Defined here because the unique_ptr needs the full AudioSource type, which the header just
// declares.
Warning::~Warning() = default;

void Warning::FindParts() {
  if (!anim)
    if (auto* a = gameObject().GetComponentInChildren<engine::Animator>(true)) anim = a->ref<engine::Animator>();
  if (!particleSys)
    if (auto* p = gameObject().GetComponentInChildren<engine::ParticleSystem>(true))
      particleSys = p->ref<engine::ParticleSystem>();
}

void Warning::Setup() { FindParts(); }

void Warning::OnDisable() { audio->Stop(); }

void Warning::PlayEffect() {
  // The cue may be raised in the frame its copy is handed out, before its first frame.
  FindParts();
  // A copy that let go of an earlier enemy and is raised without a new one shows where it is.
  if (!following_)
    if (engine::SceneObject* icon = Icon()) icon->SetActive(true);
  auto* gm = Manager<GameRun>();
  // While sprinting the factor is sprintMult less 0.5: a multiplier of 2 gives 1.5 times the
  // default pitch.
  audio->SetPitch(gm && gm->IsPlayerSprinting() ? (gm->sprintMult - 0.5f) * defaultPitch : defaultPitch);
  PlaySoundEffect();
  if (isActiveAndEnabled()) StartRoutine("ShowLater", ShowLater());
}

engine::Routine Warning::ShowLater() {
  co_await engine::WaitForSeconds{0.1f};
  if (auto* a = anim.get()) {
    a->SetBool("isVisible", true);
    a->SetTrigger("Warning");
  }
  PlayParticleEffect();
}

void Warning::StopEffect() {
  if (auto* a = anim.get()) a->SetBool("isVisible", false);
  audio->Stop();
  if (auto* p = particleSys.get()) p->Stop();
}

void Warning::PlayParticleEffect() {
  if (auto* p = particleSys.get()) p->Play();
}

void Warning::PlaySoundEffect() {
  if (soundEffect) PlayOneShotTraced(*audio, soundEffect, SoundClips::EffectsVolume());
}

void Warning::Reset() {
  if (auto* a = anim.get()) a->SetEnabled(true);
}

engine::SceneObject* Warning::Icon() const {
  engine::Transform* t = transform().Find("Icon");
  return t ? &t->gameObject() : nullptr;
}

void Warning::Tell() {
  if (isActiveAndEnabled()) StartRoutine("TellFlash", TellFlash());
}

engine::Routine Warning::TellFlash() {
  engine::SceneObject* icon = Icon();
  if (!icon) co_return;
  auto* sprite = icon->GetComponent<engine::SpriteRenderer>();
  float t = 0.0f;
  while (t < tellSeconds) {
    // k falls from 1 towards 0, so with the default values the scale goes from 1.6 through 1.3 at
    // 0.125 seconds. A tellSeconds of zero skips the loop and with it this division.
    const float k = 1.0f - t / tellSeconds;
    icon->transform.localScale = {1.0f + (tellScale - 1.0f) * k, 1.0f + (tellScale - 1.0f) * k, 1.0f};
    if (sprite) sprite->color = engine::Color::White();
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  // The last pass leaves k above zero, so the exact size is set here.
  icon->transform.localScale = {1.0f, 1.0f, 1.0f};
}

void Warning::Follow(engine::SceneObject& enemy) {
  enemy_ = enemy.ref();
  following_ = true;
  if (engine::SceneObject* icon = Icon()) icon->SetActive(true);
  // Places the picture now, so it does not show for a frame where the last enemy left it.
  LateUpdate();
}

void Warning::Unfollow() {
  following_ = false;
  enemy_.reset();
  if (engine::SceneObject* icon = Icon()) icon->SetActive(false);
}

void Warning::LateUpdate() {
  if (!following_) return;
  engine::SceneObject* enemy = enemy_.get();
  // A reused enemy may be merely switched off, with its reference still good, hence the second
  // test.
  if (!enemy || !enemy->activeInHierarchy()) {
    Unfollow();
    return;
  }
  engine::SceneObject* icon = Icon();
  auto* box = enemy->GetComponent<engine::BoxCollider2D>();
  if (!icon || !box) return;
  // Over the body's centre, above its head: the box's height from the sprite's feet, so
  // the picture rises with a leaping enemy too.
  const engine::Bounds b = box->bounds();
  engine::SpriteRenderer* sprite = FindSprite(*enemy);
  const float feet = sprite ? sprite->transform().position().y : b.min().y;
  glm::vec3 at = icon->transform.position();
  // With feet at -40, a box 50 high and headroom 4 the picture sits at y 14.
  icon->transform.SetPosition({b.center.x, feet + (b.max().y - b.min().y) + headroom, at.z});
}

}  // namespace zanshin
