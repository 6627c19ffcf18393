#pragma once
// An enemy's identity card: its kind and the flags through which the sensor, the ring,
// the kills and the player's contacts coordinate; its own sounds; its removal at the
// strike point once struck; and the bonus for passing the player unharmed.
#include <array>
#include <memory>
#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/audio/SoundManager.h"
#include "game/shared/EnemyType.h"
#include "game/shared/PassOutcome.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
}  // namespace engine

namespace zanshin {

struct PassMessage;

class Enemy : public engine::Component, public engine::AnimationEventReceiver, public OwnSoundSource {
 public:
  enum class SoundType : int32_t {
    STEP1 = 0,
    STEP2 = 1,
    DEATH = 2,
    JUMP_TAKEOFF = 3,
    JUMP_SPIN_AIR = 4,
    JUMP_LAND = 5,
    DOUBLE_ATTACK1 = 6,
    DOUBLE_ATTACK2 = 7,
    SPIN = 8,
    CHARGE_START = 9,
    CHARGING = 10,
    CHARGE_END = 11,
  };
  static constexpr int kSoundTypeCount = 12;

  Enemy();
  ~Enemy() override;

  bool isIgnorable = false;
  bool isDestroyable = false;
  bool isPerfectAttackable = false;
  EnemyType type{};  // its kind's row (world/EnemyKinds.h)
  float StopAttackDist = 0.0f;
  bool isAttackable = true;
  engine::Ref<engine::SceneObject> MainCamera;
  // The clip of each sound kind, indexed by SoundType: step1, step2, death, jumpTakeoff,
  // jumpInAir, jumpLand, doubleAttack1, doubleAttack2, spin, dashChargeStart,
  // dashCharing, dashChargeEnd. A kind of enemy fills only the clips it uses.
  std::array<engine::AudioClipPtr, kSoundTypeCount> clips;
  engine::AudioClipPtr& Clip(SoundType t) { return clips[static_cast<size_t>(t)]; }
  float fadeInDuration = 1.0f;
  float fadeOutDuration = 1.0f;
  engine::Ref<engine::SceneObject> centerPos;
  engine::AudioSource* source = nullptr;  // this enemy's own source
  float volume = 0.0f;
  bool messageFlag = false;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void PlaySound(SoundType type);
  void PlayClipAtPoint(SoundType type);
  void PlayClipAtPoint(SoundType type, float vol);
  void StopSound() override;
  void SetClip(SoundType type);
  void FadeOut();
  void DisplayDodgeMessage();
  void DisplaySaveMessage();
  // Hands a pass to its takers (shared/PassOutcome.h), each at the moment it counts at.
  static void ReportPass(const PassOutcome& outcome);

  // Clip events: "PlaySound", "PlayClipAtPoint" (int: the sound kind; a float above 0
  // plays at the camera with that volume factor).
  bool OnAnimationEvent(const std::string& name, const engine::AnimationEventArg& arg) override;

 private:
  void DisplayPassMessage(const PassMessage& m);
  float SoundPitch() const;
  void FadeTo(float duration, float target);
  std::shared_ptr<engine::AudioSource> ownSource_;
  engine::Ref<engine::SceneObject> ringBox_;
  engine::BoxCollider2D* RingBoxCollider();
};

}  // namespace zanshin
