// The equipped items in a run: their activation when the game screen loads, the bans
// and shifts their effects ask of the run, and the plates and the teardrop taking their
// hit. The panel's icons and the frozen moment of a break are RunEquipment's.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemySpawner.h"
#include "game/items/InventoryManager.h"
#include "game/records/StatsData.h"
#include "game/run/GameManager.h"
#include "game/shared/TargetLock.h"
#include "game/strike/RingShrink.h"
#include "game/util/Manager.h"
#include "game/world/EnemyKinds.h"

namespace zanshin {

using engine::Ref;
using engine::SceneObject;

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
    auto* icon = equipment.charmEquipped ? equipment.charmEquipped->GetComponent<engine::Image>() : nullptr;
    if (icon && charm->type != ItemType::Null && !charm->image_small.empty()) icon->sprite = charm->image_small;
    runClock.timeStart += static_cast<float>(charm->GetStartTimeValue());
  }
  activate(inventory->equippedSpecial);
  activate(inventory->equippedLegendary);
}

void GameManager::BanKindsOf(const std::string& itemId) {
  for (const EnemyKind& kind : EnemyKinds::All())
    if (!kind.name.empty() && kind.bannedBy == itemId) RemoveEnemyType(kind.type);
}

void GameManager::RemoveEnemyType(EnemyType type) {
  if (auto* s = enemySpawner.get()) s->RemoveEnemyType(type);
}

// A positive `dx` moves the positions to the left: x 5 with dx 2 becomes 3. Repeated calls add up,
// because each starts from the current position.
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
  // The plate the kind's row names guards against it; a kind naming none is never blocked.
  struct Plate {
    const char* slot;
    bool GameManager::*available;
    void (InventoryManager::*remove)();
    int64_t StatsData::*statistic;
    Ref<SceneObject> RunEquipment::*at;
    EquipmentType equipment;
  };
  static const Plate kPlates[] = {
      {"Steel", &GameManager::isSteelPlateAvailable, &InventoryManager::RemoveSteelPlate, &StatsData::steelPlatesBroken,
       &RunEquipment::steelPos, EquipmentType::Steel},
      {"Lapis", &GameManager::isLapisPlateAvailable, &InventoryManager::RemoveLapisLazuliPlate,
       &StatsData::lapisPlatesBroken, &RunEquipment::lapisPos, EquipmentType::Lazulite},
      {"Realgar", &GameManager::isRealgarPlateAvailable, &InventoryManager::RemoveRealgarPlate,
       &StatsData::realgarPlatesBroken, &RunEquipment::realgarPos, EquipmentType::Realgar},
  };
  const EnemyKind* kind = EnemyKinds::Of(type);
  if (!kind || kind->plate.empty()) return false;
  const Plate* plate = nullptr;
  for (const Plate& p : kPlates)
    if (kind->plate == p.slot) plate = &p;
  if (!plate) return false;
  bool* available = &(this->*plate->available);
  const EquipmentType broken = plate->equipment;
  const Ref<SceneObject>* at = &(equipment.*plate->at);
  void (InventoryManager::*remove)() = plate->remove;
  int64_t StatsData::*statistic = plate->statistic;
  if (!*available) return false;
  *available = false;
  UseUp(remove, StatsData::Instance()->*statistic);
  StartRoutine(BreakEquipment(equipment.IconWorldPoint(*at), broken));
  if (broken == EquipmentType::Steel) {
    engine::Log::Info("Steel plate broke");
    if (auto* sensor = Manager<TargetLock>()) sensor->DestroyRing();
  }
  return true;
}

bool GameManager::DragonTeardropCheck() {
  if (!isDragonTeardropAvailable) return false;
  isDragonTeardropAvailable = false;
  UseUp(&InventoryManager::RemoveDragonTearsdrop, StatsData::Instance()->dragonTeardropsUsed);
  StartRoutine(BreakEquipment(equipment.IconWorldPoint(equipment.dragonPos), EquipmentType::DragonsTeardrop));
  return true;
}

void GameManager::UndyingLightDestroyEnemy(SceneObject* enemy) {
  if (auto* ring = ringShrinkSpawner.get()) ring->DestroyEnemy(enemy);
}

// ------------------------------------------------------------------ the break

engine::Routine GameManager::BreakEquipment(glm::vec3 position, EquipmentType type) {
  return equipment.Break(position, type, pauseButton);
}

}  // namespace zanshin
