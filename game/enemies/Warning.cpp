#include "game/enemies/Warning.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundTrace.h"
#include "game/shared/GameRun.h"
#include "game/world/SoundClips.h"
#include "game/util/Manager.h"

namespace zanshin {

Warning::Warning() : ownAudio_(std::make_unique<engine::AudioSource>()) { audio = ownAudio_.get(); }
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
  auto* gm = Manager<GameRun>();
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

}  // namespace zanshin
