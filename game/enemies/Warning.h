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

  // How far above the warned enemy's head the picture floats (world units).
  float headroom = 4.0f;

  void Start() override { Setup(); }
  void OnDisable() override;
  void LateUpdate() override;

  virtual void Setup();
  virtual void PlayEffect();
  virtual void StopEffect();
  void PlayParticleEffect();
  void PlaySoundEffect();
  void Reset();
  // The cue's picture (its child "Icon") floats just above `enemy`'s head and follows it;
  // once the enemy is gone or lets go (Unfollow), the picture hides: nothing is left to warn of.
  void Follow(engine::SceneObject& enemy);
  void Unfollow();
  // The attack's moment: the picture flashes (it swells and shines at full strength for
  // a beat) so the player sees when to answer, not only what.
  void Tell();
  float tellScale = 1.6f;     // the picture's size at the flash, times its own
  float tellSeconds = 0.25f;  // how long the flash takes to settle

 protected:
  void FindParts();
  engine::Routine ShowLater();
  engine::Routine TellFlash();

 private:
  std::unique_ptr<engine::AudioSource> ownAudio_;
  engine::Ref<engine::SceneObject> enemy_;
  bool following_ = false;
  engine::SceneObject* Icon() const;
};

}  // namespace zanshin
