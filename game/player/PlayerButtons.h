#pragma once
// The small components around the player controller: the sprint and smoke buttons of
// touch play, the tilting sprint line, and the sounds the clips call. (The strike
// button is the strike's: game/strike/AttackButton.h.)
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zanshin {

class PlayerAnimationManager;

class SprintButton : public engine::Component {
 public:
  engine::Ref<PlayerAnimationManager> playerAnim;
  void StartSprint();
  void StopSprint();
  bool IsHeld() const;
  void OnDisable() override;
};

class SmokeBomb : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> countText;
  bool isHeavenlySwordEquipped = false;
  engine::Ref<PlayerAnimationManager> playerAnim;
  void OnEnable() override;
  void Start() override;
  void SmokeButton();
};

// Keeps the sprint line on the player and tilts it with the player's height.
class SprintEffect : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> sprintEffect;
  glm::vec3 boxColliderPos{0.0f};
  float peakYPos = 20.0f, lowYPos = -35.0f;
  float desiredRotationZ = 45.0f;
  float currRotationZ = 0.0f;
  float smooth = 5.0f;
  void Start() override;
  void Update() override;
  // The tilt aimed at for a line at height y.
  float TiltFor(float y) const { return desiredRotationZ * ((y - lowYPos) / (peakYPos - lowYPos)); }

  std::string_view StateKey() const override { return "SprintEffect"; }
  void WriteState(nlohmann::json& out) const override;
};

// Lets a smoke burst drift away from x = 0, the faster the farther out it is.
class SmokeEffectSpeed : public engine::Component {
 public:
  float speed = 1.0f;
  void Update() override;
};

class PlayerSoundController : public engine::Component {
 public:
  int32_t footStepCounter = 1;
  int32_t maxFootStepCount = 2;
  void PlaySound(const std::string& name);
  void PlaySound_DefaultPitch(const std::string& name);
  void PlayFootStep();

  std::string_view StateKey() const override { return "PlayerSoundController"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
