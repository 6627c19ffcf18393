#pragma once
// A short visual and sound cue raised above an attacking enemy; it travels with it.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class ParticleSystem;
class AudioSource;
}  // namespace engine

namespace zanshin {

class Warning : public engine::Component {
 public:
  Warning();
  ~Warning() override;

  engine::AudioClipPtr soundEffect;
  float defaultPitch = 1.0f;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ParticleSystem> particleSys;
  engine::AudioSource* audio = nullptr;  // this warning's own source

  void Start() override { Setup(); }
  void OnDisable() override;

  virtual void Setup();
  virtual void PlayEffect();
  virtual void StopEffect();
  void PlayParticleEffect();
  void PlaySoundEffect();
  void Reset();

 protected:
  void FindParts();
  engine::Routine ShowLater();

 private:
  std::unique_ptr<engine::AudioSource> ownAudio_;
};

}  // namespace zanshin
