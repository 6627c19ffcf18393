/*
 * Fills a list row's labels and picture from its item. Start runs Setup once, and the virtual call
 * reaches GameItemView::Setup, which runs the base set-up before adding the count, marks and icon.
 * ShowDescription fits the text with WrapLines and LineLengthFor. WriteRow reads the widgets back,
 * so a dump tells what the row holds on screen.
 */
#include "game/menus/ItemView.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/InventoryManager.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"

namespace zanshin {

// Whitespace of any kind separates words, so line breaks already in the text are lost. Length is
// counted in bytes. With a limit of 4, "a bb ccc" gives "a bb" (1 + 1 + 2 = 4 still fits) and then
// "ccc".
std::string WrapLines(const std::string& text, int lineLength) {
  std::istringstream words(text);
  std::string word, out, line;
  while (words >> word) {
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > lineLength) {
      out += (out.empty() ? "" : "\n") + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
  return out;
}

std::string ItemView::ButtonName(const GameItem& item, const std::string& what) {
  std::string name;
  bool wordStart = true;
  for (const char ch : item.displayName) {
    // std::isalnum and std::toupper are undefined for negative values, which a plain char may
    // hold.
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
      wordStart = false;
    } else if (ch != '\'') {
      wordStart = true;  // a space or a hyphen starts a word; an apostrophe does not
    }
  }
  return name + what;
}

void ItemView::Start() {
  if (setUp_) return;
  // Set before Setup runs, so a repeated Start does nothing; the item has to be in place by the
  // first one.
  setUp_ = true;
  Setup();
}

int LineLengthFor(float width, float size) {
  // About half a font size a character.
  return std::max(1, static_cast<int>(width / (size * 0.53f)));
}

void ItemView::ShowDescription() {
  auto* t = descriptionText.get();
  if (!t || !item) return;
  // Never below this, however long the text: past it the lines run over rather than
  // becoming unreadable.
  constexpr float kSmallest = 18.0f;
  float size = descriptionSize;
  for (;;) {
    // Wrapped afresh at each size, since smaller letters let more characters on a line: 48 at size
    // 33, 50 at size 32.
    t->text = WrapLines(item->description, LineLengthFor(descriptionWidth, size));
    const auto lines = static_cast<float>(1 + std::count(t->text.begin(), t->text.end(), '\n'));
    // Stops at the first size that fits, or when another step would pass the floor; from 33 the
    // last size tried is 18.
    if (lines * engine::Text::kLineHeight * size <= descriptionHeight || size - 1.0f < kSmallest) break;
    size -= 1.0f;
  }
  t->fontSize = size;
}

void ItemView::Setup() {
  if (!item) {
    engine::Log::Warning("ItemView: a row without an item");
    return;
  }
  engine::Log::Info("ItemView: setting up " + item->displayName);
  if (auto* t = nameText.get()) t->text = item->displayName;
  ShowDescription();
  if (auto* img = itemImage.get()) img->sprite = item->image;
}

void ItemView::WriteRow(nlohmann::json& out) const {
  out["item"] = item ? item->displayName : std::string();
  out["nameText"] = nameText ? nameText->text : std::string();
  out["itemImage"] = itemImage ? itemImage->sprite : std::string();
}

void GameItemView::Setup() {
  ItemView::Setup();
  // The base class has already warned about the missing item.
  if (!item) return;
  auto* numHeld = numHeldText.get();
  switch (item->type) {
    case ItemType::Null: engine::Log::Warning("GameItemView: " + item->displayName + " is of type NULL"); break;
    case ItemType::Consumable:
      UpdateConsumableUI();
      Show(upgradeBar, false);
      break;
    case ItemType::NonConsumable:
      if (numHeld) numHeld->gameObject().SetActive(false);
      Show(upgradeBar, false);
      break;
    case ItemType::Upgradable:
      UpdateUpgradeUI();
      if (numHeld) numHeld->gameObject().SetActive(false);
      break;
  }
  auto* inventory = Manager<InventoryManager>();
  // Without an inventory the row counts as not equipped.
  isEquipped = inventory && inventory->IsEquipped(*item);
  Show(equippedIcon, isEquipped);
}

void GameItemView::UpdateUpgradeUI() {
  // The type check is what makes the static_cast below valid.
  if (!item || item->type != ItemType::Upgradable) return;
  const int32_t level = static_cast<const Upgradable*>(item)->upgradeIndex;
  // Marks count from 1 and k from 0: level 2 leaves marks 1 and 2 opaque and 3 and 4 at a quarter
  // alpha.
  for (size_t k = 0; k < upgrade.size(); ++k)
    if (auto* mark = upgrade[k].get()) mark->color.a = level >= static_cast<int32_t>(k + 1) ? 1.0f : 0.25f;
}

void GameItemView::UpdateConsumableUI() {
  if (!item || item->type != ItemType::Consumable) return;
  if (auto* t = numHeldText.get())
    t->text = FormatN0(static_cast<int64_t>(static_cast<const Consumable*>(item)->numHeld));
}

void GameItemView::WriteRow(nlohmann::json& out) const {
  ItemView::WriteRow(out);
  out["isEquipped"] = isEquipped;
  out["equippedIcon"] = equippedIcon && equippedIcon->activeSelf();
  // A hidden count or bar leaves its keys out, so a missing key means the row doesn't show that
  // part.
  if (numHeldText && numHeldText->gameObject().activeSelf()) out["numHeldText"] = numHeldText->text;
  if (upgradeBar && upgradeBar->activeSelf()) {
    for (size_t k = 0; k < upgrade.size(); ++k)
      if (upgrade[k]) out["upgrade_" + std::to_string(k + 1)] = upgrade[k]->color.a;
  }
}

}  // namespace zanshin
