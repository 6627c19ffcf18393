/*
 * Fires the player's three abilities from keys or buttons and locks each tier's button for as long
 * as its ability is busy. A press reaches ActivateTier, which activates the ability in the
 * player's slot and starts a countdown routine for that tier. The routine writes the remaining and
 * total lock times, and Update turns them into the fill amounts. Stop puts every tier back to
 * unlocked.
 */
#include "game/abilities/AbilityUIController.h"
#include "game/shared/Controls.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/abilities/FocusAbility.h"
#include "game/shared/GameRun.h"
#include "game/shared/GameStatics.h"

namespace zanshin {

namespace {
// The name is the handle by which Stop finds the routine that ActivateTier started, so both must
// take it from here.
const char* RoutineName(TierType t) {
  switch (t) {
    case TierType::Tier1: return "Tier1Cooldown";
    case TierType::Tier2: return "Tier2Cooldown";
    default: return "Tier3Cooldown";
  }
}
// Valid as an array index only for Tier1 to Tier3; TierNull would give 3, past the end of the key
// and name tables.
int Index(TierType t) { return static_cast<int>(t); }
}  // namespace

void AbilityUIController::Start() {
  if (auto* o = engine::Engine::Get().FindWithTag("GameManager"))
    if (auto* gm = o->GetComponent<GameRun>()) gameMgr = gm->ref<GameRun>();
}

engine::Button* AbilityUIController::ButtonOf(TierType t) const {
  switch (t) {
    case TierType::Tier1: return tier1.get();
    case TierType::Tier2: return tier2.get();
    case TierType::Tier3: return tier3.get();
    default: return nullptr;
  }
}

engine::Image* AbilityUIController::FillOf(TierType t) const {
  switch (t) {
    case TierType::Tier1: return tier1Fill.get();
    case TierType::Tier2: return tier2Fill.get();
    case TierType::Tier3: return tier3Fill.get();
    default: return nullptr;
  }
}

// Looked up afresh on each call, so an ability swapped into the slot is picked up; a missing link
// anywhere gives nullptr.
Ability* AbilityUIController::PlayerAbility(TierType tier) const {
  GameRun* gm = gameMgr.get();
  engine::SceneObject* player = gm ? gm->player.get() : nullptr;
  auto* slots = player ? player->GetComponent<AbilityController>() : nullptr;
  return slots ? slots->Slot(tier) : nullptr;
}

float AbilityUIController::LockTime(TierType tier) const {
  Ability* a = PlayerAbility(tier);
  float t = a ? a->effectDuration + a->cooldownTime : 0.0f;
  // Added for the first tier whatever its slot holds.
  if (tier == TierType::Tier1) t += FocusAbility::kReturnTime;
  return t;
}

void AbilityUIController::Update() {
  // The keys press the buttons, so a locked button ignores its key too.
  static constexpr Action keys[] = {Action::Ability1, Action::Ability2, Action::Ability3};
  GameRun* gm = gameMgr.get();
  if (gm && gm->isKeyboardAllowed && !GameStatics::isPaused)
    for (TierType t : {TierType::Tier1, TierType::Tier2, TierType::Tier3}) {
      engine::Button* b = ButtonOf(t);
      if (Controls::Down(keys[Index(t)]) && b && b->IsInteractable()) ActivateTier(t);
    }
  // The fill is the share of the lock still left: 2 of 8 seconds gives 0.25. A total of zero means
  // unlocked and must not be divided by.
  for (TierType t : {TierType::Tier1, TierType::Tier2, TierType::Tier3})
    if (engine::Image* fill = FillOf(t))
      fill->fillAmount = lockTotal_[Index(t)] > 0.0f ? lockLeft_[Index(t)] / lockTotal_[Index(t)] : 0.0f;
}

void AbilityUIController::ActivateTier(TierType tier) {
  if (!GameRun::gameStarted) return;
  if (Ability* a = PlayerAbility(tier)) a->Activate();
  engine::Button* b = ButtonOf(tier);
  // A button that is already locked keeps its running countdown.
  if (b && b->interactable) StartRoutine(RoutineName(tier), TierCooldown(tier));
}

engine::Routine AbilityUIController::TierCooldown(TierType tier) {
  engine::Log::Info(std::string(RoutineName(tier)) + " started");
  const int i = Index(tier);
  if (engine::Button* b = ButtonOf(tier)) b->interactable = false;
  const float lock = LockTime(tier);
  lockTotal_[i] = lockLeft_[i] = lock;
  // Game time, like a WaitForSeconds, counted here so the button can show what is left.
  const double until = engine::Time::time() + static_cast<double>(lock);
  // A lock of zero, as for an empty second slot, skips the loop and unlocks at once.
  while (engine::Time::time() < until) {
    lockLeft_[i] = static_cast<float>(until - engine::Time::time());
    co_await engine::NextFrame{};
  }
  lockLeft_[i] = lockTotal_[i] = 0.0f;
  if (engine::Button* b = ButtonOf(tier)) b->interactable = true;
  engine::Log::Info(std::string(RoutineName(tier)) + " ended");
}

void AbilityUIController::Stop() {
  for (TierType t : {TierType::Tier1, TierType::Tier2, TierType::Tier3}) {
    // A routine stopped midway never reaches its own last lines, so the times and the button are
    // reset here.
    StopRoutine(RoutineName(t));
    lockLeft_[Index(t)] = lockTotal_[Index(t)] = 0.0f;
    if (engine::Button* b = ButtonOf(t)) b->interactable = true;
  }
}

void AbilityUIController::WriteState(nlohmann::json& out) const {
  const char* names[] = {"tier1", "tier2", "tier3"};
  for (TierType t : {TierType::Tier1, TierType::Tier2, TierType::Tier3}) {
    engine::Button* b = ButtonOf(t);
    out[names[Index(t)]] = {{"interactable", b && b->interactable}, {"lockLeft", lockLeft_[Index(t)]}};
  }
}

}  // namespace zanshin
