/*
 * Picks which of four hint objects is visible by following the sensor's nearest enemy. Update
 * compares that enemy with the one remembered in `enemy` and switches the hints when it changes;
 * the attack hint alone is worked out again each frame from the ring. HintFor turns an enemy type
 * into a hint through the kind's row, and Shown reads the answer back from the objects, so the
 * current hint is not recorded separately.
 */
#include "game/run/AssitModeManager.h"

#include <nlohmann/json.hpp>

#include "game/enemies/Enemy.h"
#include "game/run/GameManager.h"
#include "game/strike/NinjaSesnor_Spawner.h"
#include "game/strike/RingShrink.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"
#include "game/world/EnemyKinds.h"

namespace zanshin {

namespace {
bool IsOn(const engine::Ref<engine::SceneObject>& obj) { return obj && obj->activeSelf(); }
}  // namespace

void AssitModeManager::Awake() {
  if (!instance) instance = this;
}

void AssitModeManager::OnDestroy() {
  // A second manager that did not get the slot must not clear it for the first.
  if (instance == this) instance = nullptr;
}

AssitModeManager::Hint AssitModeManager::HintFor(EnemyType type) {
  // The hint the kind's row names.
  static constexpr std::pair<const char*, Hint> kHints[] = {
      {"attack", Hint::Attack}, {"slide", Hint::Slide}, {"jump", Hint::Jump}, {"noAttack", Hint::NoAttack}};
  // A type without a row and a row naming a hint outside the table both end in None.
  if (const EnemyKind* kind = EnemyKinds::Of(type))
    for (const auto& [name, hint] : kHints)
      if (kind->hint == name) return hint;
  return Hint::None;
}

void AssitModeManager::SetMessages(bool jump, bool slide, bool attack, bool noAttack) {
  Show(jumpMsg, jump);
  Show(slideMsg, slide);
  Show(attackMsg, attack);
  Show(noAttackMsg, noAttack);
}

void AssitModeManager::Init() {
  SetMessages(false, false, false, false);
  // With the enemy forgotten, the next Update treats an enemy in range as new and sets its hint
  // again.
  enemy.reset();
}

void AssitModeManager::Update() {
  auto* sensor = Manager<NinjaSesnor_Spawner>();
  if (!GameManager::gameStarted || !sensor) return;
  Enemy* nearest = sensor->nearestEnemy.get();
  if (nearest != enemy.get()) {
    enemy = nearest ? nearest->ref<Enemy>() : engine::Ref<Enemy>();
    if (!nearest) {
      SetMessages(false, false, false, false);
      return;
    }
    switch (HintFor(nearest->type)) {
      case Hint::Jump: SetMessages(true, false, false, false); break;
      case Hint::Slide: SetMessages(false, true, false, false); break;
      case Hint::Attack: SetMessages(false, false, true, false); break;
      case Hint::NoAttack: SetMessages(false, false, false, true); break;
      case Hint::None: break;  // an unknown kind leaves the hints as they were
    }
  }
  // "Strike it" only while a strike would land: shown earlier, it invites a strike that
  // misses and locks the ninja out.
  if (nearest && HintFor(nearest->type) == Hint::Attack) {
    // Has the last word over the switch above in the same frame; without a ring the attack hint
    // stays hidden.
    RingShrink* ring = sensor->ring.get();
    Show(attackMsg, sensor->isEnemyLocked && ring && ring->StrikeCanLand());
  }
}

AssitModeManager::Hint AssitModeManager::Shown() const {
  if (IsOn(jumpMsg)) return Hint::Jump;
  if (IsOn(slideMsg)) return Hint::Slide;
  if (IsOn(attackMsg)) return Hint::Attack;
  if (IsOn(noAttackMsg)) return Hint::NoAttack;
  return Hint::None;
}

void AssitModeManager::WriteState(nlohmann::json& out) const {
  // Indexed by the Hint value, so the order must match the enumeration: Slide is 2 and gives
  // "slide".
  const char* names[] = {"none", "jump", "slide", "attack", "noAttack"};
  out["shown"] = names[static_cast<int>(Shown())];
  out["enemy"] = enemy ? enemy->gameObject().name : std::string();
}

}  // namespace zanshin
