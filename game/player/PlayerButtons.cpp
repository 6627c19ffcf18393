/*
 * Passes touch presses on to the player controller, keeps the sprint line on the player, drifts
 * smoke and plays the clips' sounds. The sprint button only sets and clears a flag on the
 * controller, while the smoke button calls it directly. In the other direction, the sounds read
 * the controller's sprint flag to choose their pitch. The objects reached through Manager may be
 * absent, so they are tested before use.
 */
#include "game/player/PlayerButtons.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/player/InputState.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

namespace {
// The clips' own sounds follow the sprint's pitch.
float ClipPitch(const engine::Component& c, float lo, float hi) {
  auto* pam = c.GetComponent<PlayerAnimationManager>();
  // With a multiplier of 2.0, also the fallback without a GameRun, a sprinting player's sounds get
  // a pitch between 1.9 and 2.1; otherwise lo and hi bound it.
  const float m = Manager<GameRun>() ? Manager<GameRun>()->sprintMult : 2.0f;
  return pam && pam->isSprinting ? engine::Random::Range(m - 0.1f, m + 0.1f) : engine::Random::Range(lo, hi);
}
}  // namespace

void SprintButton::StartSprint() {
  if (auto* p = playerAnim.get()) p->isSprintButtonPressed = true;
}
void SprintButton::StopSprint() {
  if (auto* p = playerAnim.get()) p->isSprintButtonPressed = false;
}
bool SprintButton::IsHeld() const { return playerAnim && playerAnim->isSprintButtonPressed; }
// A button disabled while held may get no release, which would leave the flag set on the
// controller.
void SprintButton::OnDisable() { StopSprint(); }

void SmokeBomb::OnEnable() {
  // Nothing limits the smoke bombs.
  if (auto* o = countText.get())
    if (auto* t = o->GetComponent<engine::Text>()) t->text = "\u221E";
  // Dropping the reference makes the next press look the player up again through GameRun.
  playerAnim = {};
}

void SmokeBomb::Start() { isHeavenlySwordEquipped = Manager<GameRun>() && Manager<GameRun>()->isHeavenlySwordEquipped; }

void SmokeBomb::SmokeButton() {
  if (!GameRun::gameStarted) return;
  if (!playerAnim)
    if (engine::SceneObject* p = Manager<GameRun>() ? Manager<GameRun>()->player.get() : nullptr)
      if (auto* pam = p->GetComponent<PlayerAnimationManager>()) playerAnim = pam->ref<PlayerAnimationManager>();
  if (auto* p = playerAnim.get()) p->ThrowSmokeBomb();
}

void SprintEffect::Start() {
  const char* tag = Manager<GameRun>() && Manager<GameRun>()->isUndyingLightEquipped
                        ? "SprintEffect_Player_UndyingLight"
                        : "SprintEffect_Player";
  if (auto* o = engine::Engine::Get().FindWithTag(tag)) sprintEffect = o->ref();
}

void SprintEffect::Update() {
  engine::SceneObject* line = sprintEffect.get();
  if (!line) return;
  auto* box = GetComponent<engine::BoxCollider2D>();
  boxColliderPos = box ? box->bounds().center : transform().position();
  line->transform.SetPosition({boxColliderPos.x, boxColliderPos.y, 0.0f});
  // Reads the height just set, so the move must come first. With the default fields, y = -35 gives
  // 0 degrees, -7.5 gives 22.5 and 20 gives 45; heights beyond that range are not clamped.
  currRotationZ = TiltFor(line->transform.position().y);
  // About one axis the spherical blend is a blend of the angle along the shorter way.
  float from = line->transform.rotation();
  // From 350 to 10 degrees the plain difference is -340; the remainder turns it into +20.
  float delta = std::remainder(currRotationZ - from, 360.0f);
  // At smooth = 5, a frame longer than 0.2 s would overshoot the target without the clamp.
  float k = std::clamp(engine::Time::deltaTime() * smooth, 0.0f, 1.0f);
  line->transform.SetRotation(from + delta * k);
}

void SmokeEffectSpeed::Update() {
  glm::vec3 p = transform().position();
  // The step scales with x itself: at speed 1 and a 0.02 s frame, 100 becomes 102 and -100 becomes
  // -102.
  p.x += p.x * speed * engine::Time::deltaTime();
  transform().SetPosition(p);
}

void PlayerSoundController::PlaySound(const std::string& name) {
  if (auto* sm = Manager<SoundManager>()) sm->Play(name, ClipPitch(*this, 0.9f, 1.25f));
}

void PlayerSoundController::PlaySound_DefaultPitch(const std::string& name) {
  if (auto* sm = Manager<SoundManager>()) sm->Play(name, 1.0f);
}

void PlayerSoundController::PlayFootStep() {
  auto* input = GetComponent<InputState>();
  if (!input || !input->fallingFlag) return;
  // Wrapping happens before use, so with a maximum of 2 the sounds run 1, 2, 1, 2 and the counter
  // may rest at 3 between calls.
  if (footStepCounter > maxFootStepCount) footStepCounter = 1;
  if (auto* sm = Manager<SoundManager>())
    sm->Play("grassStep" + std::to_string(footStepCounter), ClipPitch(*this, 0.9f, 1.25f));
  footStepCounter++;
}

void SprintEffect::WriteState(nlohmann::json& out) const {
  out["boxColliderPos"] = {boxColliderPos.x, boxColliderPos.y, boxColliderPos.z};
  out["peakYPos"] = peakYPos;
  out["lowYPos"] = lowYPos;
  out["desiredRotationZ"] = desiredRotationZ;
  out["currRotationZ"] = currRotationZ;
  out["smooth"] = smooth;
}

void PlayerSoundController::WriteState(nlohmann::json& out) const {
  out["footStepCounter"] = footStepCounter;
  out["maxFootStepCount"] = maxFootStepCount;
}

}  // namespace zanshin
