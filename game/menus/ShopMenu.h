#pragma once
// The shop: every catalogue item in one scrolled list with its price and levels.
// Every purchase goes through the confirmation panel; the inventory buys (and saves at
// once) and answers through this screen's messages: purchased, not enough coins, or
// already at the limit.
//
//   Manager<ShopMenu>()            this visit's shop
//   DisplayConfirmationCoinMessage(name, cost), DisplayConfirmationUpgradeCoinMessage(name, cost)
//   DisplayPurchasedMessage(name), DisplayInsufficientFundsMessage(cost, wallet),
//   DisplayMaxHeldMessage(name)    the inventory's answers
//   ConfirmMessageConfirmButton(), ConfirmMessageCancelButton(), OKButton(), BackButton()
//
// ShopGameItemView is one row: the held count or the level marks, and the purchase or
// the upgrade button with its price.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/items/InventoryManager.h"
#include "game/menus/ItemView.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Template;
}  // namespace engine

namespace zanshin {

class ShopGameItemView : public GameItemView {
 public:
  engine::Ref<engine::SceneObject> purchaseButton, purchasedIcon;
  engine::Ref<engine::Text> purchaseCostText;
  engine::Ref<engine::SceneObject> upgradeButton, upgradedIcon;
  engine::Ref<engine::Text> upgradeCostText;

  void Setup() override;
  void NameAfterItem() override;
  void PurchaseButton();
  void UpgradeButton();
  void UpdateShopUpgradeUI();
  void UpdateShopConsumableUI();
  void UpdateShopNonConsumableUI();
  void DisableUpgrade();
  void DisablePurchase();
  // The price of what the row's button buys next (0 with nothing to buy).
  int64_t NextPrice() const;
  // Greys the row's button when the wallet cannot pay for it.
  void ShowAffordable(int64_t wallet);
  void WriteRow(nlohmann::json& out) const override;

 private:
  // A charm's button or top-level mark, its next price, picture and description.
  void ShowCharmLevel();
};

class ShopMenu : public engine::Component, public PurchaseMessages {
 public:
  engine::Ref<engine::Text> playerWalletText;
  engine::Ref<engine::SceneObject> confirmPurchaseMessage, purchasedMessage, insufficientFundsMessage,
      maxItemsHeldMessage;
  engine::Ref<engine::Text> confirmPurchaseText, purchasedText, insufficientFundsText;
  // The canvas the panels stand on, live only while one is shown: its keys then answer
  // the topmost panel (Escape and the first Return press its cancel or OK) instead of
  // reaching the list behind it.
  engine::Ref<engine::SceneObject> messageCanvas;
  engine::Ref<engine::SceneObject> items;  // carries the list's VerticalLayoutGroup
  engine::Ref<engine::RectTransform> inventoryContent;
  const engine::Template* gameItemTemplate = nullptr;
  engine::Ref<ShopGameItemView> currItemView;
  // The list's scroll area, which the mouse wheel moves by wheelStep units a step.
  engine::Ref<engine::ScrollRect> scrollView;
  float wheelStep = 136.0f;
  // The panels' texts are broken into lines of at most this many characters.
  int messageLineLength = 60;

  // The list's height: its padding, and one row of 256 units plus the spacing per item.
  static float ContentHeight(float paddingTop, float paddingBottom, float spacing, int32_t rows);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void DisplayConfirmationCoinMessage(const std::string& itemName, int64_t cost);
  void DisplayConfirmationUpgradeCoinMessage(const std::string& itemName, int64_t cost);
  void DisplayPurchasedMessage(const std::string& itemName) override;
  void DisplayInsufficientFundsMessage(int64_t cost, int64_t wallet) override;
  void DisplayMaxHeldMessage(const std::string& itemName) override;

  void ConfirmMessageConfirmButton();
  void ConfirmMessageCancelButton();
  void OKButton();
  void BackButton();

  std::string_view StateKey() const override { return "ShopMenu"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void ShowWallet();
  void BuildList();
  // Shows or hides a panel, then hands the keys to the topmost one still shown.
  void ShowPanel(const engine::Ref<engine::SceneObject>& panel, bool on);
  std::vector<engine::Ref<ShopGameItemView>> rows_;
};

// A label set through a weak reference; nothing when it is gone.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text);
// A sound of the menus at pitch 1.
void PlayMenuSound(const std::string& name);
// The list's rows made from `tmpl` under `items`, one per record, in order, and the
// content's height fitted to them (the shop and the equip screen).
std::vector<ItemView*> MakeRows(const engine::Template* tmpl, engine::SceneObject* items,
                                engine::RectTransform* content, const std::vector<GameItem*>& records);

}  // namespace zanshin
