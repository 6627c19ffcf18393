/*
 * Builds one row per inventory record and keeps three things in step: the slot displays, the
 * inventory's equipped pointers and the rows' own equipped flags. A press changes the row first.
 * The row then finds the menu through its manager, and the menu updates the slot and the inventory
 * before the button handler saves. Rows already equipped when they are set up go through the
 * menu's Equip too, without the sound or the save. The charm, special and legendary slots also
 * remember which row fills them, so that it can be taken out when another replaces it.
 */
#include "game/menus/EquipMenu.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/effects/TransitionManager.h"
#include "game/items/InventoryManager.h"
#include "game/menus/ShopMenu.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"

namespace zanshin {

namespace {
// Looked up afresh on each call and possibly null, so the callers test the result before using it.
InventoryManager* Inventory() { return Manager<InventoryManager>(); }

// A consumable slot: its count, its picture, shown.
void ShowConsumableSlot(const GameItem& item, const engine::Ref<engine::SceneObject>& slot,
                        const engine::Ref<engine::Image>& image, const engine::Ref<engine::Text>& count) {
  // The cast is unchecked, so callers may pass only items whose slot type belongs to a Consumable.
  SetLabel(count, FormatN0(static_cast<int64_t>(static_cast<const Consumable&>(item).numHeld)));
  if (auto* img = image.get()) img->sprite = item.image_small;
  Show(slot, true);
}

// A single-item slot's picture (the slot object carries the image).
void ShowSingleSlot(const GameItem& item, const engine::Ref<engine::SceneObject>& slot) {
  if (auto* o = slot.get()) {
    if (auto* img = o->GetComponent<engine::Image>()) img->sprite = item.image_small;
    o->SetActive(true);
  }
}
}  // namespace

void EquipMenu::Awake() { SetManager(this); }

void EquipMenu::OnDestroy() { ReleaseManager(this); }

void EquipMenu::OnEnable() {
  // Rows are built once and kept when the screen is enabled again. While the list is still empty,
  // because there was no inventory or nothing was owned, each enabling tries again.
  if (!rows_.empty()) return;
  auto* inventory = Inventory();
  if (!inventory) return;
  std::vector<GameItem*> records;
  for (const auto& [name, record] : inventory->playerInventory) records.push_back(record);
  // MakeRows hands back base-class views. Rows of another type are dropped here, so rows_ holds
  // only rows that can be equipped.
  for (ItemView* view : MakeRows(equipItemTemplate, items.get(), inventoryContent.get(), records))
    if (auto* row = dynamic_cast<EquipGameItemView*>(view)) rows_.push_back(row->ref<EquipGameItemView>());
  Show(emptyListText, records.empty());
}

void EquipMenu::Start() {
  if (auto* tm = Manager<TransitionManager>()) tm->CloseSwipe();
}

void EquipMenu::Update() {
  const float wheel = engine::Input::mouseWheel().y;
  if (wheel == 0.0f) return;
  // The sign is turned round: with the default step of 136, a wheel value of 1 scrolls by -136 and
  // a value of -1 by 136.
  if (auto* scroll = scrollView.get()) scroll->ScrollBy(-wheel * wheelStep);
}

void EquipMenu::Equip(EquipGameItemView& view) {
  auto* inventory = Inventory();
  if (!inventory || !view.item) return;
  GameItem& item = *view.item;
  // The single-item slots: the row shown there before gives the slot up first.
  auto single = [&](engine::Ref<EquipGameItemView>& held, const engine::Ref<engine::SceneObject>& slot) {
    // Unequip on the old row calls back into EquipMenu::Unequip, which clears this same reference,
    // hides the slot and empties the inventory's slot. It therefore has to run before the new row
    // is stored and shown, or it would wipe the new choice. The test against &view keeps a row
    // that is equipped again from taking itself out.
    if (auto* old = held.get(); old && old != &view) old->Unequip();
    held = view.ref<EquipGameItemView>();
    ShowSingleSlot(item, slot);
  };
  // The item's slot type decides both which widgets change and which class the item is cast to.
  // The casts are not checked, so a record's slot must match its real class.
  switch (item.slot) {
    case SlotType::dragonTeardrop:
      ShowConsumableSlot(item, dragonSlot, dragonSlotImage, dragonNumHeldText);
      inventory->equippedDragon = &static_cast<Consumable&>(item);
      break;
    case SlotType::Steel:
      ShowConsumableSlot(item, steelSlot, steelSlotImage, steelNumHeldText);
      inventory->equippedSteel = &static_cast<Consumable&>(item);
      break;
    case SlotType::Lapis:
      ShowConsumableSlot(item, lazuliSlot, lazuliteSlotImage, lazuliNumHeldText);
      inventory->equippedLapis = &static_cast<Consumable&>(item);
      break;
    case SlotType::Realgar:
      ShowConsumableSlot(item, realgarSlot, realgarSlotImage, realgarNumHeldText);
      inventory->equippedRealgar = &static_cast<Consumable&>(item);
      break;
    case SlotType::Charm:
      single(charmView, charmSlot);
      inventory->equippedCharm = &static_cast<Upgradable&>(item);
      break;
    case SlotType::Special:
      single(specialView, specialSlot);
      inventory->equippedSpecial = &static_cast<NonConsumable&>(item);
      break;
    case SlotType::Legendary:
      single(legendaryView, legendarySlot);
      inventory->equippedLegendary = &static_cast<NonConsumable&>(item);
      break;
    case SlotType::Statue:
      // The statue slot has a count but no image reference of its own, so it is filled here rather
      // than by ShowConsumableSlot.
      SetLabel(statueNumHeldText, FormatN0(static_cast<int64_t>(static_cast<Consumable&>(item).numHeld)));
      Show(statueSlot, true);
      inventory->equippedStatue = &static_cast<Consumable&>(item);
      break;
    default: break;
  }
}

// Clears by slot type alone: whatever occupies that slot is dropped, whether or not it is the item
// passed in. The slot is hidden even when there is no inventory to update.
void EquipMenu::Unequip(const GameItem& item) {
  auto* inventory = Inventory();
  switch (item.slot) {
    case SlotType::dragonTeardrop:
      Show(dragonSlot, false);
      if (inventory) inventory->UnequipDragon();
      break;
    case SlotType::Steel:
      Show(steelSlot, false);
      if (inventory) inventory->UnequipSteel();
      break;
    case SlotType::Lapis:
      Show(lazuliSlot, false);
      if (inventory) inventory->UnequipLapis();
      break;
    case SlotType::Realgar:
      Show(realgarSlot, false);
      if (inventory) inventory->UnequipRealgar();
      break;
    case SlotType::Charm:
      // Forgetting the row means the next Equip finds no old row to take out. When this call comes
      // from Equip replacing a row, Equip fills the reference again straight afterwards.
      charmView = {};
      Show(charmSlot, false);
      if (inventory) inventory->UnequipCharm();
      break;
    case SlotType::Special:
      specialView = {};
      Show(specialSlot, false);
      if (inventory) inventory->UnequipSpecial();
      break;
    case SlotType::Legendary:
      legendaryView = {};
      Show(legendarySlot, false);
      if (inventory) inventory->UnequipLegendary();
      break;
    case SlotType::Statue:
      Show(statueSlot, false);
      if (inventory) inventory->UnequipStatue();
      break;
    default: break;
  }
}

void EquipMenu::BackButton() {
  GoToScreen("backButton", isFromResultsScreen ? "ResultsScreen" : "HomeScreen", TransitionType::DownSwipe);
}

// A missing widget is reported as false or an empty string, and a slot with no row or no item as
// null. The content height is left out altogether when there is no content object.
void EquipMenu::WriteState(nlohmann::json& out) const {
  auto shown = [](const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); };
  auto text = [](const engine::Ref<engine::Text>& t) { return t ? t->text : std::string(); };
  auto view = [](const engine::Ref<EquipGameItemView>& v) -> nlohmann::json {
    return v && v->item ? nlohmann::json(v->item->displayName) : nlohmann::json(nullptr);
  };
  out["isFromResultsScreen"] = isFromResultsScreen;
  out["emptyListText"] = shown(emptyListText);
  out["dragonSlot"] = shown(dragonSlot);
  out["steelSlot"] = shown(steelSlot);
  out["lazuliSlot"] = shown(lazuliSlot);
  out["realgarSlot"] = shown(realgarSlot);
  out["charmSlot"] = shown(charmSlot);
  out["specialSlot"] = shown(specialSlot);
  out["legendarySlot"] = shown(legendarySlot);
  out["statueSlot"] = shown(statueSlot);
  out["dragonNumHeldText"] = text(dragonNumHeldText);
  out["steelNumHeldText"] = text(steelNumHeldText);
  out["lazuliNumHeldText"] = text(lazuliNumHeldText);
  out["realgarNumHeldText"] = text(realgarNumHeldText);
  out["statueNumHeldText"] = text(statueNumHeldText);
  out["charmView"] = view(charmView);
  out["specialView"] = view(specialView);
  out["legendaryView"] = view(legendaryView);
  if (auto* c = inventoryContent.get()) out["inventoryContentHeight"] = c->sizeDelta().y;
  out["items"] = RowsState(rows_);
}

// ------------------------------------------------------------------ a row

void EquipGameItemView::NameAfterItem() {
  if (!item) return;
  if (auto* b = equipButton.get()) b->name = ButtonName(*item, "EquipButton");
  if (auto* b = unequipButton.get()) b->name = ButtonName(*item, "UnequipButton");
}

// An equipped row reports to the menu directly rather than through its own Equip, which fills the
// slots as the rows are set up. The menu must already be registered by its Awake, or the slot
// stays unfilled. If two rows for the charm slot both arrive equipped, the later one wins and the
// earlier one is unequipped.
void EquipGameItemView::Setup() {
  GameItemView::Setup();
  if (!item) return;
  engine::Log::Info("EquipGameItemView: " + item->displayName + (isEquipped ? " equipped" : " not equipped"));
  Show(equipButton, !isEquipped);
  Show(unequipButton, isEquipped);
  if (isEquipped)
    if (auto* menu = Manager<EquipMenu>()) menu->Equip(*this);
}

void EquipGameItemView::EquipButton() {
  PlayMenuSound("equip");
  Equip();
  // Saved last, so that one save covers both the new item and any row that Equip pushed out of the
  // slot.
  if (auto* inventory = Inventory()) inventory->SaveInventory();
}

void EquipGameItemView::UnequipButton() {
  PlayMenuSound("unequip");
  Unequip();
  if (auto* inventory = Inventory()) inventory->SaveInventory();
}

void EquipGameItemView::Equip() {
  Show(equipButton, false);
  Show(unequipButton, true);
  Show(equippedIcon, true);
  isEquipped = true;
  if (auto* menu = Manager<EquipMenu>()) menu->Equip(*this);
}

// Plays no sound and saves nothing, because the menu also calls it on a row that is being
// replaced. The menu gets the item, not the row, since the slot type is all it needs.
void EquipGameItemView::Unequip() {
  Show(equipButton, true);
  Show(unequipButton, false);
  Show(equippedIcon, false);
  isEquipped = false;
  if (auto* menu = Manager<EquipMenu>(); menu && item) menu->Unequip(*item);
}

void EquipGameItemView::WriteRow(nlohmann::json& out) const {
  GameItemView::WriteRow(out);
  out["equipButton"] = equipButton && equipButton->activeSelf();
  out["unequipButton"] = unequipButton && unequipButton->activeSelf();
}

}  // namespace zanshin
