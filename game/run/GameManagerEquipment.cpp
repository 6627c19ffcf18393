// The equipped items in a run: their activation when the game screen loads, the
// equipment panel's icons, the plates and the teardrop taking their hit, and the
// frozen moment of a breaking item.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/items/InventoryManager.h"
#include "game/records/StatsData.h"
#include "game/run/GameManager.h"
#include "game/shared/PauseMenu.h"
#include "game/shared/TargetLock.h"
#include "game/strike/RingShrink.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

using engine::Ref;
using engine::SceneObject;

namespace {

// A particle effect that never settles must not hold the game frozen.
constexpr float kLongestBreak = 4.0f;

const char* EquipmentName(GameManager::EquipmentType type) {
  switch (type) {
    case GameManager::EquipmentType::DragonsTeardrop: return "DragonsTeardrop";
    case GameManager::EquipmentType::Steel: return "Steel";
    case GameManager::EquipmentType::Lazulite: return "Lazulite";
    case GameManager::EquipmentType::Realgar: return "Realgar";
  }
  return "";
}

void ShowPair(const Ref<SceneObject>& equipped, const Ref<SceneObject>& none, bool val) {
  Show(equipped, val);
  Show(none, !val);
}

void PlayOneShot(const char* name) {
  if (auto* sm = Manager<SoundManager>()) sm->PlayOneShot(name);
}

}  // namespace

// ------------------------------------------------------------------ activation

void GameManager::ActivateEquipment() {
  // Once per visit: a plate that broke is not armed again by a second enabling.
  if (itemsActivated_) return;
  itemsActivated_ = true;
  InventoryManager* inventory = Manager<InventoryManager>();
  if (!inventory) return;
  auto activate = [this](GameItem* item) {
    if (!item || item->type == ItemType::Null) return;
    engine::Trace::Emit("equipment", {{"op", "activate"}, {"item", item->displayName}});
    item->Activate(*this);
  };
  for (Consumable* c :
       {inventory->equippedDragon, inventory->equippedSteel, inventory->equippedLapis, inventory->equippedRealgar})
    activate(c);
  if (Upgradable* charm = inventory->equippedCharm) {
    activate(charm);
    // The charm's slot shows the charm itself.
    auto* icon = charmEquipped ? charmEquipped->GetComponent<engine::Image>() : nullptr;
    if (icon && charm->type != ItemType::Null && !charm->image_small.empty()) icon->sprite = charm->image_small;
    timeStart += static_cast<float>(charm->GetStartTimeValue());
  }
  activate(inventory->equippedSpecial);
  activate(inventory->equippedLegendary);
}

void GameManager::SetDragonTeardropIcon(bool val) { ShowPair(dragonEquipped, dragonNone, val); }
void GameManager::SetSteelPlateIcon(bool val) { ShowPair(steelEquipped, steelNone, val); }
void GameManager::SetLapisPlateIcon(bool val) { ShowPair(lapisEquipped, lapisNone, val); }
void GameManager::SetRealgarPlateIcon(bool val) { ShowPair(realgarEquipped, realgarNone, val); }
void GameManager::SetUndyingLightOfAmaterasuIcon(bool val) { ShowPair(undyingLightEquipped, undyingLightNone, val); }
void GameManager::SetCharmIcon(bool val) { ShowPair(charmEquipped, charmNone, val); }

void GameManager::SetIcon(bool val, EquipmentType type) {
  switch (type) {
    case EquipmentType::DragonsTeardrop: SetDragonTeardropIcon(val); break;
    case EquipmentType::Steel: SetSteelPlateIcon(val); break;
    case EquipmentType::Lazulite: SetLapisPlateIcon(val); break;
    case EquipmentType::Realgar: SetRealgarPlateIcon(val); break;
    default: break;
  }
}

void GameManager::RemoveEnemyType(EnemyType type) {
  if (auto* s = enemySpawner.get()) s->RemoveEnemyType(type);
}

void GameManager::ShiftSpawnPositions(float dx) {
  if (auto* o = spawnPositions.get()) {
    const glm::vec3 p = o->transform.position();
    o->transform.SetPosition({p.x - dx, p.y, p.z});
  }
}

// ------------------------------------------------------------------ hits taken

void GameManager::UseUp(void (InventoryManager::*remove)(), int64_t& statistic) {
  if (statistic < std::numeric_limits<int64_t>::max()) statistic += 1;
  if (auto* inventory = Manager<InventoryManager>()) {
    (inventory->*remove)();
    inventory->SaveWithStats();
  }
}

bool GameManager::UpdateEquipment(EnemyType type) {
  // Which plate guards against which kind; a citizen is never blocked.
  bool* available = nullptr;
  void (InventoryManager::*remove)() = nullptr;
  int64_t StatsData::*statistic = nullptr;
  const Ref<SceneObject>* at = nullptr;
  EquipmentType equipment = EquipmentType::Steel;
  switch (type) {
    case EnemyType::WALK:
    case EnemyType::RUN:
    case EnemyType::DOUBLE_ATTACK:
    case EnemyType::SPIN:
      available = &isSteelPlateAvailable;
      remove = &InventoryManager::RemoveSteelPlate;
      statistic = &StatsData::steelPlatesBroken;
      at = &steelPos;
      break;
    case EnemyType::JUMP:
      available = &isLapisPlateAvailable;
      remove = &InventoryManager::RemoveLapisLazuliPlate;
      statistic = &StatsData::lapisPlatesBroken;
      at = &lapisPos;
      equipment = EquipmentType::Lazulite;
      break;
    case EnemyType::DASH:
      available = &isRealgarPlateAvailable;
      remove = &InventoryManager::RemoveRealgarPlate;
      statistic = &StatsData::realgarPlatesBroken;
      at = &realgarPos;
      equipment = EquipmentType::Realgar;
      break;
    default: return false;
  }
  if (!*available) return false;
  *available = false;
  UseUp(remove, StatsData::Instance()->*statistic);
  StartRoutine(BreakEquipment(IconWorldPoint(*at), equipment));
  if (equipment == EquipmentType::Steel) {
    engine::Log::Info("Steel plate broke");
    if (auto* sensor = Manager<TargetLock>()) sensor->DestroyRing();
  }
  return true;
}

bool GameManager::DragonTeardropCheck() {
  if (!isDragonTeardropAvailable) return false;
  isDragonTeardropAvailable = false;
  UseUp(&InventoryManager::RemoveDragonTearsdrop, StatsData::Instance()->dragonTeardropsUsed);
  StartRoutine(BreakEquipment(IconWorldPoint(dragonPos), EquipmentType::DragonsTeardrop));
  return true;
}

void GameManager::UndyingLightDestroyEnemy(SceneObject* enemy) {
  if (auto* ring = ringShrinkSpawner.get()) ring->DestroyEnemy(enemy);
}

// ------------------------------------------------------------------ the break

glm::vec3 GameManager::IconWorldPoint(const Ref<SceneObject>& icon) const {
  SceneObject* o = icon.get();
  if (!o) return glm::vec3(0.0f);
  auto* rect = o->GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
  engine::Camera* cam = engine::Camera::main();
  if (!canvas || !cam) return o->transform.position();
  // The icon's centre: canvas units to screen pixels to the world at depth 0.
  const engine::RectF r = rect->worldRect();
  const glm::vec2 screen = canvas->CanvasToScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  glm::vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
  world.z = 0.0f;
  return world;
}

engine::Routine GameManager::BreakEquipment(glm::vec3 position, EquipmentType type) {
  engine::Trace::Emit("equipment", {{"op", "break"}, {"type", EquipmentName(type)}});
  PauseMenu::isPaused = true;
  Show(pauseButton, false);
  // Breaks that overlap share one frozen stretch: the first remembers the running time
  // scale and the last to end brings it back (a later break must not remember the 0
  // of an earlier one and leave the game frozen for good).
  if (breaksPlaying++ == 0) breakTimeScale_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0.0f);
  if (auto* sm = Manager<SoundManager>()) sm->StopAllSound();
  Show(breakEffectPanel, true);
  SceneObject* made = energyExplosion ? SceneObjectUtil::Instantiate(*energyExplosion, position) : nullptr;
  const Ref<SceneObject> copy = made ? made->ref() : Ref<SceneObject>();
  PlayOneShot("break");

  co_await engine::WaitForSecondsRealtime{0.5f};
  if (auto* ps = copy ? copy->GetComponent<engine::ParticleSystem>() : nullptr) ps->Play();
  PlayOneShot("breakPause");

  co_await engine::WaitForSecondsRealtime{0.25f};
  SetIcon(false, type);

  float waited = 0.0f;
  for (;;) {
    auto* ps = copy ? copy->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!ps || !copy->activeInHierarchy() || !ps->isPlaying() || waited >= kLongestBreak) break;
    waited += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }

  if (SceneObject* c = copy.get()) SceneObjectUtil::Destroy(c);
  if (--breaksPlaying > 0) co_return;
  if (auto* sm = Manager<SoundManager>()) sm->Play("ambient", 1.0f);
  engine::Time::SetTimeScale(breakTimeScale_);
  Show(breakEffectPanel, false);
  PauseMenu::isPaused = false;
  Show(pauseButton, true);
}

}  // namespace zanshin
