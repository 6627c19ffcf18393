#pragma once
// One row of the shop's or the equip screen's list. ItemView shows the item's name,
// description and picture; GameItemView adds the held count, the four level marks and
// the equipped icon. The screen that makes the row sets `item`; the row reads it on its
// first frame.
//
//   UpdateUpgradeUI()      the level marks: mark k full when the level is k or more
//   UpdateConsumableUI()   the held count
//   ButtonName(item, what) the name a row's button goes by ("SteelPlatePurchaseButton")
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace zanshin {

class GameItem;

class ItemView : public engine::Component {
 public:
  GameItem* item = nullptr;
  engine::Ref<engine::Text> nameText, descriptionText;
  engine::Ref<engine::Image> itemImage;
  // The description's box in canvas units and the size its letters are laid out at. The
  // text is broken into lines as wide as the box; when those lines would be taller than
  // the box, the letters step down a unit at a time until they fit (a long description
  // gets smaller letters rather than a line on the card's edge).
  float descriptionWidth = 850.0f, descriptionHeight = 130.0f, descriptionSize = 33.0f;

  void Start() override;
  // The row's set-up, base class first.
  virtual void Setup();
  // The description label set from the record.
  void ShowDescription();
  // The row's state for the screen's state dump.
  virtual void WriteRow(nlohmann::json& out) const;

  // The item's display name as one word ("Dragon's Teardrop" -> "DragonsTeardrop")
  // followed by `what`: the name scripts and tests press a row's button by.
  static std::string ButtonName(const GameItem& item, const std::string& what);
  // Names the row's buttons after its item; the screen calls it when it makes the row.
  virtual void NameAfterItem() {}

 private:
  bool setUp_ = false;
};

class GameItemView : public ItemView {
 public:
  bool isEquipped = false;
  engine::Ref<engine::SceneObject> equippedIcon;
  engine::Ref<engine::Text> numHeldText;
  engine::Ref<engine::SceneObject> upgradeBar;
  std::array<engine::Ref<engine::Image>, 4> upgrade{};  // upgrade_1 .. upgrade_4

  void Setup() override;
  void UpdateUpgradeUI();
  void UpdateConsumableUI();
  void WriteRow(nlohmann::json& out) const override;
};

// The rows' states for a screen's state dump, in list order.
template <class View>
nlohmann::json RowsState(const std::vector<engine::Ref<View>>& rows) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& r : rows) {
    if (!r) continue;
    nlohmann::json row = nlohmann::json::object();
    r->WriteRow(row);
    out.push_back(std::move(row));
  }
  return out;
}

// Breaks `text` at spaces into lines of at most `lineLength` characters (a longer word
// keeps its own line).
std::string WrapLines(const std::string& text, int lineLength);
// The most characters of the game's font at `size` that a line `width` wide holds.
int LineLengthFor(float width, float size);

}  // namespace zanshin
