/*
 * Runs the shop screen: builds a row for each catalogue record, asks before a purchase, and
 * repaints the row and the wallet after it. A row's button stores the row in currItemView and
 * opens the confirmation; confirming has the inventory buy that row's item. The inventory answers
 * through its messages pointer, which the screen sets in Awake and takes back in OnDestroy. The
 * message panels share one canvas whose state and keys are worked out in ShowPanel, so panels must
 * be shown and hidden through it.
 */
#include "game/menus/ShopMenu.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/audio/SoundManager.h"
#include "game/effects/TransitionManager.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"

namespace zanshin {

namespace {
// Row height used for the content's size. Rows are not measured, so it has to agree with the row
// template or the list scrolls too far or not far enough.
constexpr float kRowHeight = 256.0f;

// Fills the first {0}, then the first {1}; a placeholder the pattern lacks is skipped.
std::string Formatted(const char* pattern, const std::string& a, const std::string& b = {}) {
  std::string out = pattern;
  if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, a);
  if (auto at = out.find("{1}"); at != std::string::npos) out.replace(at, 3, b);
  return out;
}
// Reads the object's own flag, not its parents'. ShowPanel depends on this, because it looks at
// the panels while their canvas may still be off.
bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); }
}  // namespace

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (auto* t = label.get()) t->text = text;
}

void PlayMenuSound(const std::string& name) {
  if (auto* s = Manager<SoundManager>()) s->Play(name, 1.0f);
}

std::vector<ItemView*> MakeRows(const engine::Template* tmpl, engine::SceneObject* items,
                                engine::RectTransform* content, const std::vector<GameItem*>& records) {
  std::vector<ItemView*> rows;
  if (!tmpl || !items) return rows;
  auto& e = engine::Engine::Get();
  for (GameItem* record : records) {
    engine::SceneObject* row = e.Instantiate(*tmpl, {0.0f, 0.0f, 0.0f}, items);
    row->transform.localPosition = {0.0f, 0.0f, 0.0f};
    auto* view = row->GetComponent<ItemView>();
    // Such an object stays under items but is not returned, and the height below still counts it,
    // since that goes by records.
    if (!view) continue;
    // The item has to be set before NameAfterItem, which does nothing without one.
    view->item = record;
    row->name = ItemView::ButtonName(*record, "Row");
    view->NameAfterItem();
    rows.push_back(view);
  }
  if (content) {
    const auto* layout = items->GetComponent<engine::VerticalLayoutGroup>();
    const float h = layout ? ShopMenu::ContentHeight(layout->padding.top, layout->padding.bottom, layout->spacing,
                                                     static_cast<int32_t>(records.size()))
                           : kRowHeight * static_cast<float>(records.size());
    content->SetSizeDelta({content->sizeDelta().x, h});
  }
  return rows;
}

// Spacing is counted once per row, the last included: paddings 10 and 20, spacing 16 and 3 rows
// give 10 + 272 * 3 + 20 = 846. No rows leave just the padding.
float ShopMenu::ContentHeight(float paddingTop, float paddingBottom, float spacing, int32_t rows) {
  return paddingTop + (spacing + kRowHeight) * static_cast<float>(rows) + paddingBottom;
}

// ------------------------------------------------------------------ the screen

void ShopMenu::Awake() {
  SetManager(this);
  if (auto* inventory = Manager<InventoryManager>()) inventory->messages = this;
}

void ShopMenu::OnDestroy() {
  ReleaseManager(this);
  // Another shop may have put itself here in the meantime; its pointer must then stay.
  if (auto* inventory = Manager<InventoryManager>(); inventory && inventory->messages == this)
    inventory->messages = nullptr;
}

void ShopMenu::OnEnable() {
  // Enabling the screen again keeps the existing rows instead of adding a second set. If no
  // inventory was there the first time, the list is tried again.
  if (rows_.empty()) BuildList();
}

// The rows follow the order in which the records are gathered here: consumables, charms, specials,
// legendaries.
void ShopMenu::BuildList() {
  auto* inventory = Manager<InventoryManager>();
  if (!inventory) return;
  std::vector<GameItem*> records;
  for (auto* c : inventory->consumables) records.push_back(c);
  for (auto* c : inventory->charms) records.push_back(c);
  for (auto* s : inventory->specials) records.push_back(s);
  for (auto* l : inventory->legendaries) records.push_back(l);
  // Rows whose view is not a ShopGameItemView stay on screen but are left out of rows_, so they
  // are neither greyed by ShowWallet nor written to the state.
  for (ItemView* view : MakeRows(gameItemTemplate, items.get(), inventoryContent.get(), records))
    if (auto* row = dynamic_cast<ShopGameItemView*>(view)) rows_.push_back(row->ref<ShopGameItemView>());
}

void ShopMenu::Start() {
  SetManager(this);
  // Also greys the rows, so it needs the list that OnEnable builds.
  ShowWallet();
  if (auto* tm = Manager<TransitionManager>()) tm->CloseSwipe();
}

void ShopMenu::Update() {
  // The wheel rolled towards the player reads on down the list, unless a message is
  // up over it.
  const float wheel = engine::Input::mouseWheel().y;
  if (wheel == 0.0f || (messageCanvas && messageCanvas->activeInHierarchy())) return;
  // The sign is turned round: a wheel value of -1 scrolls by +136 with the default wheelStep.
  if (auto* scroll = scrollView.get()) scroll->ScrollBy(-wheel * wheelStep);
}

// Shows the wallet and greys every row against it, so it has to run again whenever the wallet or a
// price changes.
void ShopMenu::ShowWallet() {
  auto* inventory = Manager<InventoryManager>();
  if (!inventory) return;
  SetLabel(playerWalletText, FormatN0(inventory->wallet));
  for (auto& row : rows_)
    if (auto* r = row.get()) r->ShowAffordable(inventory->wallet);
}

// ------------------------------------------------------------------ messages

void ShopMenu::ShowPanel(const engine::Ref<engine::SceneObject>& panel, bool on) {
  // The panel is switched first, and the top one is then found from the flags of all four. Closing
  // one panel therefore hands the keys to another that is still open.
  Show(panel, on);
  engine::SceneObject* top = nullptr;
  // Order of priority, the first shown wins: a refusal raised while the confirmation is still up
  // takes the keys from it.
  for (const auto* p : {&maxItemsHeldMessage, &insufficientFundsMessage, &purchasedMessage, &confirmPurchaseMessage})
    if (Shown(*p)) {
      top = p->get();
      break;
    }
  engine::SceneObject* canvas = messageCanvas.get();
  if (!canvas) return;
  canvas->SetActive(top != nullptr);
  auto* nav = canvas->GetComponent<engine::KeyboardNavigation>();
  if (!top || !nav) return;
  // The buttons are found by object name, so renaming them in the scene leaves the focus and the
  // back button as they were. Focus goes to cancel, not confirm, so a stray Return does not buy.
  for (auto* b : top->GetComponentsInChildren<engine::Button>())
    if (b->gameObject().name == "OKButton" || b->gameObject().name == "ConfirmMessageCancelButton") {
      nav->backButton = b->ref<engine::Button>();
      nav->Focus(b);
    }
}

void ShopMenu::DisplayConfirmationCoinMessage(const std::string& itemName, int64_t cost) {
  // The name and price are filled in before wrapping, so the line length counts the real text
  // rather than the placeholders.
  SetLabel(confirmPurchaseText,
           WrapLines(Formatted("Are you sure you want to purchase the {0} for {1} coins?", itemName, FormatN0(cost)),
                     messageLineLength));
  ShowPanel(confirmPurchaseMessage, true);
}

void ShopMenu::DisplayConfirmationUpgradeCoinMessage(const std::string& itemName, int64_t cost) {
  SetLabel(confirmPurchaseText,
           WrapLines(Formatted("Are you sure you want to upgrade the {0} for {1} coins?", itemName, FormatN0(cost)),
                     messageLineLength));
  ShowPanel(confirmPurchaseMessage, true);
}

// Takes the confirmation down itself. The two refusals leave it standing beneath them, and
// OKButton clears both.
void ShopMenu::DisplayPurchasedMessage(const std::string& itemName) {
  ShowPanel(confirmPurchaseMessage, false);
  SetLabel(purchasedText, WrapLines(Formatted("{0} was purchased.", itemName), messageLineLength));
  ShowPanel(purchasedMessage, true);
  engine::Log::Info("ShopMenu: " + itemName + " purchased");
  PlayMenuSound("purchased");
}

void ShopMenu::DisplayInsufficientFundsMessage(int64_t cost, int64_t wallet) {
  SetLabel(insufficientFundsText,
           WrapLines(Formatted("This item costs {0} coins. You only have {1}.", FormatN0(cost), FormatN0(wallet)),
                     messageLineLength));
  ShowPanel(insufficientFundsMessage, true);
  PlayMenuSound("error");
}

// The name goes only to the log; the panel's text is not set here.
void ShopMenu::DisplayMaxHeldMessage(const std::string& itemName) {
  engine::Log::Warning("Player already has maximum amount of " + itemName + " item");
  ShowPanel(maxItemsHeldMessage, true);
  PlayMenuSound("error");
}

// ------------------------------------------------------------------ buttons

void ShopMenu::ConfirmMessageConfirmButton() {
  PlayMenuSound("buttonClick");
  auto* inventory = Manager<InventoryManager>();
  ShopGameItemView* view = currItemView.get();
  // The view is a weak reference, so the row may be gone by the time the player confirms.
  if (!inventory || !view || !view->item) return;
  // The confirmation is not closed here on either result; that is left to the message shown in
  // answer, or to OKButton.
  if (!inventory->PurchaseItem(*view->item, 1)) return;  // the inventory has said why
  switch (view->item->type) {
    case ItemType::Consumable: view->UpdateConsumableUI(); break;
    case ItemType::NonConsumable: view->UpdateShopNonConsumableUI(); break;
    case ItemType::Upgradable: view->UpdateShopUpgradeUI(); break;
    default: engine::Log::Error("CurrItemView.item is of type NULL"); break;
  }
  // Every row is checked again, not just the bought one, as the wallet may no longer cover the
  // others.
  ShowWallet();
}

void ShopMenu::ConfirmMessageCancelButton() {
  PlayMenuSound("backButton");
  ShowPanel(confirmPurchaseMessage, false);
}

// Hides all four panels, so one press also clears a confirmation left under a refusal. The canvas
// goes off with the last one shown.
void ShopMenu::OKButton() {
  PlayMenuSound("buttonClick");
  ShowPanel(purchasedMessage, false);
  ShowPanel(maxItemsHeldMessage, false);
  ShowPanel(insufficientFundsMessage, false);
  ShowPanel(confirmPurchaseMessage, false);
}

void ShopMenu::BackButton() { GoToScreen("backButton", "HomeScreen", TransitionType::LeftSwipe); }

void ShopMenu::WriteState(nlohmann::json& out) const {
  auto text = [](const engine::Ref<engine::Text>& t) { return t ? t->text : std::string(); };
  out["playerWalletText"] = text(playerWalletText);
  out["confirmPurchaseMessage"] = Shown(confirmPurchaseMessage);
  out["purchasedMessage"] = Shown(purchasedMessage);
  out["insufficientFundsMessage"] = Shown(insufficientFundsMessage);
  out["maxItemsHeldMessage"] = Shown(maxItemsHeldMessage);
  out["confirmPurchaseText"] = text(confirmPurchaseText);
  out["purchasedText"] = text(purchasedText);
  out["insufficientFundsText"] = text(insufficientFundsText);
  // The row whose button was pressed last; closing its panel does not clear it.
  out["currItemView"] = currItemView && currItemView->item ? currItemView->item->displayName : std::string();
  if (auto* c = inventoryContent.get()) out["inventoryContentHeight"] = c->sizeDelta().y;
  out["items"] = RowsState(rows_);
}

// ------------------------------------------------------------------ a row

void ShopGameItemView::NameAfterItem() {
  if (!item) return;
  if (auto* b = purchaseButton.get()) b->name = ButtonName(*item, "PurchaseButton");
  if (auto* b = upgradeButton.get()) b->name = ButtonName(*item, "UpgradeButton");
}

void ShopGameItemView::Setup() {
  // The base part goes first; the cases below then choose between the purchase and the upgrade
  // controls, so that a row shows only one kind.
  GameItemView::Setup();
  if (!item) return;
  switch (item->type) {
    case ItemType::Consumable: UpdateShopConsumableUI(); break;
    case ItemType::NonConsumable: UpdateShopNonConsumableUI(); break;
    case ItemType::Upgradable:
      DisablePurchase();
      // The description label keeps the text it was given until the next refresh.
      ShowCharmLevel();
      break;
    default: engine::Log::Error("Invalid ItemType"); break;
  }
}

// A consumable can be bought again, so its button is never replaced by the purchased mark. The
// limit is not checked here; the inventory answers that with DisplayMaxHeldMessage.
void ShopGameItemView::UpdateShopConsumableUI() {
  Show(purchasedIcon, false);
  Show(purchaseButton, true);
  if (item) SetLabel(purchaseCostText, FormatN0(static_cast<int64_t>(item->cost)));
  DisableUpgrade();
}

void ShopGameItemView::UpdateShopNonConsumableUI() {
  auto* inventory = Manager<InventoryManager>();
  // Without an inventory the item counts as not owned and keeps its button.
  const bool owned = inventory && item && inventory->IsPurchased(*item);
  Show(purchasedIcon, owned);
  Show(purchaseButton, !owned);
  if (item) SetLabel(purchaseCostText, FormatN0(static_cast<int64_t>(item->cost)));
  DisableUpgrade();
}

void ShopGameItemView::UpdateShopUpgradeUI() {
  // The type test guards the unchecked cast in ShowCharmLevel.
  if (!item || item->type != ItemType::Upgradable) return;
  UpdateUpgradeUI();
  ShowCharmLevel();
  // Comes after ShowCharmLevel, which refreshes the charm's description first.
  ShowDescription();
}

// The item must be set and be Upgradable, since the cast is not checked; both callers test this
// beforehand.
void ShopGameItemView::ShowCharmLevel() {
  auto& charm = static_cast<Upgradable&>(*item);
  // With a MaxLevel of 5, index 4 still shows the button and index 5 shows the mark.
  const bool top = charm.upgradeIndex >= charm.MaxLevel();
  Show(upgradedIcon, top);
  Show(upgradeButton, !top);
  // The price of the following level, which the inventory charges next.
  SetLabel(upgradeCostText, FormatN0(static_cast<int64_t>(charm.GetUpgradeCost())));
  // Written into the shared record, not just this row, so other readers of the item's cost see the
  // next level's price too.
  charm.cost = charm.GetUpgradeCost();
  charm.SetImage();
  charm.SetDescription();
  // Read only after SetImage has run, so that the row shows the picture for the current level.
  if (auto* img = itemImage.get()) img->sprite = charm.image;
}

void ShopGameItemView::DisableUpgrade() {
  Show(upgradeButton, false);
  Show(upgradedIcon, false);
  Show(upgradeBar, false);
}

void ShopGameItemView::DisablePurchase() {
  Show(purchaseButton, false);
  Show(purchasedIcon, false);
}

namespace {
// What cannot be paid for says so at once, rather than after asking to confirm.
bool Unaffordable(ShopMenu& shop, int64_t price) {
  auto* inventory = Manager<InventoryManager>();
  // A wallet equal to the price is enough: 500 pays for 500, while 499 brings the message. With no
  // inventory the confirmation still opens, but confirming then does nothing.
  if (!inventory || inventory->wallet >= price) return false;
  shop.DisplayInsufficientFundsMessage(price, inventory->wallet);
  return true;
}
}  // namespace

// A charm's price is asked for afresh instead of read from cost, so it is right even before the
// row is repainted.
int64_t ShopGameItemView::NextPrice() const {
  if (!item) return 0;
  if (item->type == ItemType::Upgradable) return static_cast<const Upgradable*>(item)->GetUpgradeCost();
  return item->cost;
}

// Only the tint changes; a greyed button can still be pressed and then answers with the
// insufficient funds message. Both buttons get the same tint, including the hidden one, and an
// empty reference is skipped.
void ShopGameItemView::ShowAffordable(int64_t wallet) {
  const bool can = wallet >= NextPrice();
  for (auto* button : {purchaseButton.get(), upgradeButton.get()})
    if (auto* img = button ? button->GetComponent<engine::Image>() : nullptr)
      img->color = can ? engine::Color::White() : engine::Color(0.5f, 0.5f, 0.5f, 0.75f);
}

void ShopGameItemView::PurchaseButton() {
  PlayMenuSound("buttonClick");
  auto* shop = Manager<ShopMenu>();
  if (!shop || !item) return;
  // Confirming buys whatever this points to, so it has to be set before the panel opens.
  shop->currItemView = ref<ShopGameItemView>();
  if (Unaffordable(*shop, item->cost)) return;
  shop->DisplayConfirmationCoinMessage(item->displayName, item->cost);
}

void ShopGameItemView::UpgradeButton() {
  PlayMenuSound("buttonClick");
  auto* shop = Manager<ShopMenu>();
  // The type is tested here because the cast for the price below is unchecked.
  if (!shop || !item || item->type != ItemType::Upgradable) return;
  shop->currItemView = ref<ShopGameItemView>();
  const int64_t price = static_cast<const Upgradable*>(item)->GetUpgradeCost();
  if (Unaffordable(*shop, price)) return;
  shop->DisplayConfirmationUpgradeCoinMessage(item->displayName, price);
}

void ShopGameItemView::WriteRow(nlohmann::json& out) const {
  GameItemView::WriteRow(out);
  auto shown = [](const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); };
  out["purchaseButton"] = shown(purchaseButton);
  out["purchasedIcon"] = shown(purchasedIcon);
  out["upgradeButton"] = shown(upgradeButton);
  out["upgradedIcon"] = shown(upgradedIcon);
  // A price is written only while its button or mark shows, which keeps the leftover text of
  // hidden labels out of the state.
  if (shown(purchaseButton)) out["purchaseCostText"] = purchaseCostText ? purchaseCostText->text : "";
  if (shown(upgradeButton) || shown(upgradedIcon))
    out["upgradeCostText"] = upgradeCostText ? upgradeCostText->text : "";
}

}  // namespace zanshin
