#pragma once
// The equip screen: every owned item in a scrolled list, and the eight equip slots
// (the four plates' and the teardrop's, the statue's, the charm's, the special item's
// and the legendary item's). Equipping writes the inventory's slot and saves it at once;
// the choice holds from the next run. Back leads to where the screen was opened from:
// the results screen (which then grants nothing again) or home.
//
//   Manager<EquipMenu>()      this visit's screen
//   isFromResultsScreen       set by the results screen's equip button, cleared whenever
//                             the results screen shows
//   Equip(view), Unequip(item), BackButton()
//
// EquipGameItemView is one row, with its equip and unequip buttons.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/ItemView.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Template;
}  // namespace engine

namespace zanshin {

class EquipGameItemView : public GameItemView {
 public:
  engine::Ref<engine::SceneObject> equipButton, unequipButton;

  void Setup() override;
  void NameAfterItem() override;
  // The buttons: the sound, the change, and the inventory saved.
  void EquipButton();
  void UnequipButton();
  void Equip();
  void Unequip();
  void WriteRow(nlohmann::json& out) const override;
};

class EquipMenu : public engine::Component {
 public:
  static inline bool isFromResultsScreen = false;

  engine::Ref<engine::SceneObject> items;
  engine::Ref<engine::RectTransform> inventoryContent;
  const engine::Template* equipItemTemplate = nullptr;
  engine::Ref<engine::ScrollRect> scrollView;
  float wheelStep = 136.0f;
  // Shown instead of the list while the player owns nothing.
  engine::Ref<engine::SceneObject> emptyListText;

  engine::Ref<engine::SceneObject> dragonSlot, steelSlot, lazuliSlot, realgarSlot;
  engine::Ref<engine::Image> dragonSlotImage, steelSlotImage, lazuliteSlotImage, realgarSlotImage;
  engine::Ref<engine::Text> dragonNumHeldText, steelNumHeldText, lazuliNumHeldText, realgarNumHeldText;
  engine::Ref<engine::SceneObject> charmSlot, specialSlot, legendarySlot, statueSlot;
  engine::Ref<engine::Text> statueNumHeldText;
  engine::Ref<EquipGameItemView> charmView, specialView, legendaryView;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Equip(EquipGameItemView& view);
  void Unequip(const GameItem& item);
  void BackButton();

  std::string_view StateKey() const override { return "EquipMenu"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  std::vector<engine::Ref<EquipGameItemView>> rows_;
};

}  // namespace zanshin
