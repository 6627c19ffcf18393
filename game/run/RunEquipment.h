#pragma once
// The run's equipment panel: each slot's pair of icons (the item, or its empty slot), the
// places the consumables' breaks play, and the frozen moment of a breaking item. Plain
// state the run controller (GameManager) owns; the items' own flags are the run's
// (GameRun's is...Available / is...Equipped), and which items are equipped is the
// inventory's.
//
//   SetIcon(slot, on)             a slot's icon lit or emptied
//   SetIcon(on, type)             the same for a consumable that breaks
//   IconWorldPoint(icon)          the world point under an icon of the panel
//   Break(host, pos, type, pause) the break at `pos`: the game stands still while it plays,
//                                 then the icon is emptied (a routine `host` runs)
//   EndBreaks()                   the screen closes mid-break: time and play come back
//   WriteState(out)               the dump's keys of the panel
#include <glm/vec3.hpp>

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/items/Item.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace zanshin {

class RunEquipment {
 public:
  enum class EquipmentType : int32_t { DragonsTeardrop = 0, Steel = 1, Lazulite = 2, Realgar = 3 };

  // Each pair shows the item or its empty slot.
  engine::Ref<engine::SceneObject> dragonEquipped, dragonNone, steelEquipped, steelNone, lapisEquipped, lapisNone,
      realgarEquipped, realgarNone, undyingLightEquipped, undyingLightNone, charmEquipped, charmNone;
  // Where each consumable's icon sits; its break effect plays there.
  engine::Ref<engine::SceneObject> dragonPos, steelPos, lapisPos, realgarPos;
  const engine::Template* energyExplosion = nullptr;
  engine::Ref<engine::SceneObject> breakEffectPanel;
  // Break effects playing now (each freezes the game while it plays).
  int32_t breaksPlaying = 0;

  void SetIcon(SlotType slot, bool val);
  void SetIcon(bool val, EquipmentType type);
  void SetDragonTeardropIcon(bool val);
  void SetSteelPlateIcon(bool val);
  void SetLapisPlateIcon(bool val);
  void SetRealgarPlateIcon(bool val);
  void SetUndyingLightOfAmaterasuIcon(bool val);
  void SetCharmIcon(bool val);

  glm::vec3 IconWorldPoint(const engine::Ref<engine::SceneObject>& icon) const;
  engine::Routine Break(glm::vec3 position, EquipmentType type, engine::Ref<engine::SceneObject> pauseButton);
  void EndBreaks();

  void WriteState(nlohmann::json& out) const;

 private:
  float breakTimeScale_ = 1.0f;  // the time scale the breaks playing now give back
};

}  // namespace zanshin
