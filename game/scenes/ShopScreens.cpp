/*
 * Builds the shop and equip scenes and the row templates their lists are filled from.
 * RegisterShopScreens stores the builders under names; a scene builder later looks its row
 * template up by name and gives it to the menu component, with references to the list, texts and
 * panels it creates. The row builders do the same for the view component on each row. Texts that
 * depend on the item or the wallet are left empty here. Button handlers reach their view or menu
 * through a reference that is checked on each click, so a click after the target is gone does
 * nothing.
 */
#include "game/scenes/ShopScreens.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/menus/EquipMenu.h"
#include "game/menus/ShopMenu.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/Persistent.h"

namespace zanshin {

using engine::Color;
using engine::SceneObject;
using engine::TextAlign;
using namespace ui;

namespace {


// The card drawn in a row is 240 high, which leaves 8 units clear above and below it. The list's
// content also starts out this high.
constexpr float kRowHeight = 256.0f;
// Given to the view along with the width and text size of the description. The label's own box is
// 130 high, so change the two together.
constexpr float kDescriptionHeight = 136.0f;

// For a scene object this plain overload is chosen over the template below, which serves
// components.
engine::Ref<engine::SceneObject> RefOf(SceneObject* o) { return o->ref(); }
template <class T>
engine::Ref<T> RefOf(T* c) {
  // The word `template` is required: the type of `c` depends on T, and without it `<` would be
  // read as less-than.
  return c->template ref<T>();
}

// A handler on the row's own view, found when pressed (the row is a template copy).
template <class View, void (View::*Handler)()>
std::function<void()> OnRow(SceneObject& row) {
  // Captures the row and not the view. The handler is a template argument, so the lambda stores
  // nothing else, and the view is looked up afresh on each press.
  return [ref = row.ref()] {
    if (auto* o = ref.get())
      if (auto* v = o->GetComponent<View>()) (v->*Handler)();
  };
}

// The same for a menu, which already exists when its buttons are built, so the component itself is
// referenced and no lookup is needed.
template <class Menu, void (Menu::*Handler)()>
std::function<void()> OnMenu(Menu* menu) {
  return [ref = menu->template ref<Menu>()] {
    if (auto* m = ref.get()) (m->*Handler)();
  };
}

// What both kinds of row show: the card, the picture with its equipped mark, the name
// and the description on the left; the held count or the level marks at the top right.
// `width` is the card's, `textWidth` the description's.
void BuildRowBody(SceneObject& row, GameItemView& view, float width, float textWidth, float textSize,
                  const std::string& card) {
  auto* rt = row.AddComponent<engine::RectTransform>();
  // Anchored and pivoted at the top centre, so a row's position is that of its upper edge and its
  // height extends downwards.
  rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
  rt->pivot = {0.5f, 1.0f};
  rt->SetSizeDelta({width, kRowHeight});
  Picture(&row, "Card", At({0.5f, 0.5f}, {width, 240}), card);
  view.itemImage = RefOf(Picture(&row, "ItemImage", At({0.0f, 0.5f}, {168, 168}, {130, 0}), ""));
  view.itemImage->raycastTarget = false;
  // Centred at (208, 66), close to the picture's upper right corner at (214, 84), so the badge
  // overlaps the picture.
  engine::Image* check = Picture(&row, "EquippedIcon", At({0.0f, 0.5f}, {66, 66}, {208, 66}), "ui/menu/badge_check");
  check->raycastTarget = false;
  view.equippedIcon = RefOf(&check->gameObject());
  // The offset places the text's centre, so half the width is added to keep the left edge at 262
  // for either kind of row. In the shop, 850 wide, the text ends at 1112 and the price button
  // starts at 1130 on the 1480 card.
  view.nameText = RefOf(Label(&row, "NameText", At({0.0f, 0.5f}, {textWidth, 70}, {262 + textWidth / 2, 66}), "", 50,
                              TextAlign::MiddleLeft, kRed));
  view.descriptionText =
      RefOf(Label(&row, "DescriptionText", At({0.0f, 0.5f}, {textWidth, 130}, {262 + textWidth / 2, -36}), "", textSize,
                  TextAlign::MiddleLeft, kPaperInk));
  // The view gets the same width and size the label was built with; if they drift apart, whatever
  // it works out from them no longer matches the label.
  view.descriptionWidth = textWidth;
  view.descriptionHeight = kDescriptionHeight;
  view.descriptionSize = textSize;

  // The held count and the level bar below use the same rectangle, so a row can show only one of
  // them legibly.
  engine::Text* held =
      Label(&row, "NumHeldText", At({1.0f, 0.5f}, {300, 64}, {-200, 70}), "", 46, TextAlign::MiddleRight, kInk);
  // A child of the number, so hiding the number hides the caption too. One is aligned left and the
  // other right in the same 300 units.
  Label(&held->gameObject(), "NumHeldCaption", Fill(), "Held", 34, TextAlign::MiddleLeft, kPaperInk);
  view.numHeldText = RefOf(held);
  SceneObject* bar = Rect(&row, "UpgradeBar", At({1.0f, 0.5f}, {300, 64}, {-200, 70}));
  // Marks sit at 0.125, 0.375, 0.625 and 0.875 of the bar, each in a 75 unit share. The 4 in the
  // division is written out, so it has to change if the view's array does. Object names count from
  // 1.
  for (size_t k = 0; k < view.upgrade.size(); ++k) {
    engine::Image* mark = Picture(bar, "upgrade_" + std::to_string(k + 1),
                                  At({(static_cast<float>(k) + 0.5f) / 4.0f, 0.5f}, {58, 58}), "ui/menu/level_mark");
    mark->raycastTarget = false;
    view.upgrade[k] = RefOf(mark);
  }
  view.upgradeBar = RefOf(bar);
}

// A row's price button: a coin and the price on the lacquered plate.
engine::Button* PriceButton(SceneObject& row, const std::string& name, const std::string& caption,
                            engine::Ref<engine::Text>& price, std::function<void()> onClick) {
  // Returns the button and also writes the price label's reference through `price`, so the view
  // can fill in the amount. Caption and price are stacked, 28 above the centre and 14 below it.
  engine::Button* b = PushButton(&row, name, At({1.0f, 0.5f}, {300, 124}, {-200, -44}), "ui/menu/button_primary",
                                 Color::White(), std::move(onClick));
  SceneObject* o = &b->gameObject();
  Label(o, name + "Caption", At({0.5f, 0.5f}, {260, 40}, {0, 28}), caption, 28, TextAlign::MiddleCenter, kCream);
  Picture(o, name + "Coin", At({0.0f, 0.5f}, {54, 54}, {62, -14}), "ui/menu/coin")->raycastTarget = false;
  price = RefOf(
      Label(o, name + "Cost", At({0.5f, 0.5f}, {190, 56}, {30, -14}), "", 44, TextAlign::MiddleCenter, Color::White()));
  return b;
}

// A mark where the button stood once there is nothing more to buy.
SceneObject* DoneMark(SceneObject& row, const std::string& name, const std::string& badge, const std::string& text) {
  // Same size and offset as PriceButton, so the mark lands exactly where the button was. It is
  // returned active; the caller decides whether to hide it.
  SceneObject* o = Rect(&row, name, At({1.0f, 0.5f}, {300, 124}, {-200, -44}));
  Picture(o, name + "Badge", At({0.0f, 0.5f}, {84, 84}, {52, 0}), badge)->raycastTarget = false;
  Label(o, name + "Text", At({0.5f, 0.5f}, {200, 60}, {44, 0}), text, 40, TextAlign::MiddleCenter, kRed);
  return o;
}

// The two price buttons and the two marks all share one place on the card. Only the marks are
// hidden here; both buttons leave the builder active, so the view has to settle which of the four
// is seen.
void BuildShopRow(SceneObject& row) {
  auto* view = row.AddComponent<ShopGameItemView>();
  BuildRowBody(row, *view, 1480, 850, 33, "ui/shop/row_wide");
  view->purchaseButton = RefOf(&PriceButton(row, "PurchaseButton", "BUY", view->purchaseCostText,
                                            OnRow<ShopGameItemView, &ShopGameItemView::PurchaseButton>(row))
                                    ->gameObject());
  view->purchasedIcon = RefOf(DoneMark(row, "PurchasedIcon", "ui/menu/badge_check", "OWNED"));
  view->upgradeButton = RefOf(&PriceButton(row, "UpgradeButton", "UPGRADE", view->upgradeCostText,
                                           OnRow<ShopGameItemView, &ShopGameItemView::UpgradeButton>(row))
                                   ->gameObject());
  view->upgradedIcon = RefOf(DoneMark(row, "UpgradedIcon", "ui/menu/badge_star", "TOP LEVEL"));
  view->purchasedIcon->SetActive(false);
  view->upgradedIcon->SetActive(false);
}

// EQUIP and REMOVE lie on top of each other and both start active, so the view must show one and
// hide the other. The count and the level bar from the common body are present here as well.
void BuildEquipRow(SceneObject& row) {
  auto* view = row.AddComponent<EquipGameItemView>();
  // The description stops short of the EQUIP button (its left edge is 330 in from the right).
  BuildRowBody(row, *view, 1120, 510, 26, "ui/shop/row_narrow");
  view->equipButton = RefOf(&TextButton(&row, "EquipButton", At({1.0f, 0.5f}, {280, 116}, {-190, -44}), "EQUIP", 46,
                                        OnRow<EquipGameItemView, &EquipGameItemView::EquipButton>(row))
                                 ->gameObject());
  view->unequipButton =
      RefOf(&TextButton(&row, "UnequipButton", At({1.0f, 0.5f}, {280, 116}, {-190, -44}), "REMOVE", 46,
                        OnRow<EquipGameItemView, &EquipGameItemView::UnequipButton>(row), "ui/menu/button_secondary")
                 ->gameObject());
}

// The scrolled list in its well: the viewport takes drags, the content's height is
// the menu's to set, the rows stack under `items`.
struct List {
  // Plain pointers, meant for use while the screen is being built; what the menu keeps is turned
  // into references.
  engine::ScrollRect* scroll;
  engine::RectTransform* content;
  SceneObject* items;
};
// Nests four objects: the well's frame, the view inset in it, the content that scrolls, and the
// items that hold the rows. An inset of 20 on each side leaves a view 780 high in a well of 820.
List BuildList(SceneObject* canvas, const std::string& prefix, const Anchors& at, const std::string& well) {
  SceneObject* frame = &Picture(canvas, prefix + "Well", at, well)->gameObject();
  Anchors inset = Fill();
  inset.offsetMin = {20, 20};
  inset.offsetMax = {-20, -20};
  // Drawn with zero alpha, yet still a picture that can be hit, so a drag that starts between two
  // rows reaches the scroll.
  SceneObject* view = &Picture(frame, prefix + "ScrollView", inset, "", Color(0, 0, 0, 0))->gameObject();
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  // Stretched across the view and pinned to its top edge with the pivot there too, so setting a
  // greater height extends the content downwards and leaves the first row in place. It begins one
  // row high.
  Anchors top;
  top.min = {0.0f, 1.0f};
  top.max = {1.0f, 1.0f};
  top.pivot = {0.5f, 1.0f};
  top.offsetMin = {0.0f, -kRowHeight};
  top.offsetMax = {0.0f, 0.0f};
  SceneObject* content = Rect(view, "InventoryContent", top);
  SceneObject* items = Rect(content, "Items", Fill());
  auto* layout = items->AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {0, 0, 12, 12};
  // With rows of 256 units, each row begins 270 below the one before.
  layout->spacing = 14;
  layout->childAlignment = TextAlign::UpperCenter;
  auto* contentRect = content->GetComponent<engine::RectTransform>();
  scroll->content = RefOf(contentRect);
  return {scroll, contentRect, items};
}

// A message over the shop: a dim that catches every tap behind it, a paper panel, its
// text, and its buttons.
struct Panel {
  // `root` is what gets shown and hidden, `paper` is where the caller adds its buttons, and `text`
  // is the message to fill in.
  SceneObject* root;
  SceneObject* paper;
  engine::Text* text;
};
// The dim is created before the paper, so the paper draws over it. The panel is returned hidden
// and without buttons.
Panel MessagePanel(SceneObject* canvas, const std::string& name, const std::string& text) {
  SceneObject* root = Rect(canvas, name, Fill());
  Picture(root, name + "Dim", Fill(), "", Color(0.05f, 0.03f, 0.04f, 0.6f));
  SceneObject* paper =
      &Picture(root, name + "Panel", At({0.5f, 0.5f}, {1120, 520}), "ui/menu/panel_paper")->gameObject();
  engine::Text* label =
      Label(paper, name + "Text", At({0.5f, 0.6f}, {940, 240}), text, 46, TextAlign::MiddleCenter, kInk);
  root->SetActive(false);
  return {root, paper, label};
}

// Builds the persistent managers first, then the list canvas, then a second canvas for the
// messages. The menu component sits on the first canvas but holds references into both.
void BuildShopScreen() {
  auto& e = engine::Engine::Get();
  BuildPersistentManagers();
  SceneObject* canvas = ScreenCanvas("ShopCanvas");
  Picture(canvas, "ShopBackground", Fill(), "ui/screens/menu_bg")->raycastTarget = false;
  auto* menu = canvas->AddComponent<ShopMenu>();
  // Found by name, so RegisterShopScreens has to run before this scene is built.
  menu->gameItemTemplate = e.FindTemplate("Prefabs/ShopGameItem");
  menu->messageLineLength = 36;
  Title(canvas, "SHOP");

  // The wallet, top right.
  SceneObject* wallet =
      &Picture(canvas, "Wallet", At({1.0f, 1.0f}, {380, 110}, {-240, -95}), "ui/shop/wallet")->gameObject();
  Picture(wallet, "WalletCoin", At({0.0f, 0.5f}, {86, 86}, {58, 3}), "ui/menu/coin")->raycastTarget = false;
  menu->playerWalletText = RefOf(
      Label(wallet, "PlayerWalletText", At({0.5f, 0.5f}, {250, 80}, {36, 3}), "", 52, TextAlign::MiddleRight, kGold));

  const List list = BuildList(canvas, "Shop", At({0.5f, 0.43f}, {1560, 820}), "ui/shop/well_wide");
  menu->scrollView = RefOf(list.scroll);
  menu->inventoryContent = RefOf(list.content);
  menu->items = RefOf(list.items);
  BackButton(canvas, OnMenu<ShopMenu, &ShopMenu::BackButton>(menu));

  AddFocusFrame(canvas);

  // The panels on a canvas of their own, above the list; the confirmation first, so
  // the refusals draw over it.
  SceneObject* messages = ui::Canvas("ShopMessageCanvas", 10);
  // The message canvas has keyboard navigation of its own, so the keys can work the open panel's
  // buttons apart from the list behind them.
  messages->AddComponent<engine::KeyboardNavigation>();
  menu->messageCanvas = RefOf(messages);
  Panel confirm = MessagePanel(messages, "ConfirmPurchaseMessage", "");
  TextButton(confirm.paper, "ConfirmMessageConfirmButton", At({0.3f, 0.2f}, {360, 120}), "BUY", 50,
             OnMenu<ShopMenu, &ShopMenu::ConfirmMessageConfirmButton>(menu));
  TextButton(confirm.paper, "ConfirmMessageCancelButton", At({0.7f, 0.2f}, {360, 120}), "CANCEL", 50,
             OnMenu<ShopMenu, &ShopMenu::ConfirmMessageCancelButton>(menu), "ui/menu/button_secondary");
  menu->confirmPurchaseMessage = RefOf(confirm.root);
  menu->confirmPurchaseText = RefOf(confirm.text);

  // All the notices share one OK handler, so the press itself does not tell the menu which of them
  // was open.
  auto okPanel = [&](const std::string& name, const std::string& text) {
    Panel panel = MessagePanel(messages, name, text);
    TextButton(panel.paper, "OKButton", At({0.5f, 0.2f}, {360, 120}), "OK", 50,
               OnMenu<ShopMenu, &ShopMenu::OKButton>(menu));
    return panel;
  };
  Panel purchased = okPanel("PurchasedMessage", "");
  Picture(purchased.paper, "PurchasedSeal", At({0.5f, 0.86f}, {120, 120}), "ui/menu/badge_check")->raycastTarget =
      false;
  menu->purchasedMessage = RefOf(purchased.root);
  menu->purchasedText = RefOf(purchased.text);
  Panel funds = okPanel("InsufficientFundsMessage", "");
  Picture(funds.paper, "InsufficientFundsCoin", At({0.5f, 0.86f}, {120, 120}), "ui/menu/coin")->raycastTarget = false;
  menu->insufficientFundsMessage = RefOf(funds.root);
  menu->insufficientFundsText = RefOf(funds.text);
  // The one notice with fixed wording, so its text needs no reference in the menu.
  Panel max = okPanel("MaxItemsHeldMessage", "You cannot hold any more of this item.");
  menu->maxItemsHeldMessage = RefOf(max.root);
  AddFocusFrame(messages);
  // Hidden as a whole, on top of each panel being hidden. To show a message, both this canvas and
  // that panel's root must be made active.
  messages->SetActive(false);
}

// One equip slot: the frame, always there, and the slot object in it, hidden while the
// slot is empty. The single-item slots carry their picture themselves.
struct EquipSlotView {
  SceneObject* slot;
  engine::Image* image;
  // Null for a slot that holds a single item.
  engine::Text* count;
};
// The frame sits 16 above the given point and spans 62 below it to 94 above; the caption's box
// spans 104 to 64 below, so the two stay 2 units apart. `sprite` may stay empty when the picture
// is to be set later.
EquipSlotView EquipSlot(SceneObject* panel, const std::string& name, const std::string& caption, glm::vec2 at,
                        bool counted, const std::string& sprite = "") {
  SceneObject* frame = &Picture(panel, name + "Frame", At(at, {156, 156}, {0, 16}), "ui/shop/slot")->gameObject();
  Label(panel, name + "Caption", At(at, {290, 40}, {0, -84}), caption, 28, TextAlign::MiddleCenter, kGold);
  // The braces clear every pointer, so `count` is null unless the branch below sets it.
  EquipSlotView s{};
  if (counted) {
    // An empty object holds both the picture and the number, so hiding this one object clears both
    // and leaves the frame.
    s.slot = Rect(frame, name, Fill());
    s.image = Picture(s.slot, name + "Image", At({0.5f, 0.5f}, {116, 116}, {0, 4}), sprite);
    s.count = Label(s.slot, name + "NumHeldText", At({1.0f, 0.0f}, {100, 50}, {-62, 34}), "", 42,
                    TextAlign::MiddleRight, kGold);
  } else {
    s.image = Picture(frame, name, At({0.5f, 0.5f}, {116, 116}, {0, 4}), sprite);
    // Here the picture's own object is the slot: switching the slot switches the picture.
    s.slot = &s.image->gameObject();
  }
  s.image->raycastTarget = false;
  s.slot->SetActive(false);
  return s;
}

void BuildEquipScreen() {
  auto& e = engine::Engine::Get();
  BuildPersistentManagers();
  SceneObject* canvas = ScreenCanvas("EquipCanvas");
  Picture(canvas, "EquipBackground", Fill(), "ui/screens/menu_bg")->raycastTarget = false;
  auto* menu = canvas->AddComponent<EquipMenu>();
  menu->equipItemTemplate = e.FindTemplate("Prefabs/EquipGameItem");
  Title(canvas, "EQUIP");

  // On a canvas 1920 wide the list spans about 43 to 1243 and the slots panel about 1264 to 1884,
  // so neither can be widened much without moving the other.
  const List list = BuildList(canvas, "Equip", At({0.335f, 0.43f}, {1200, 820}), "ui/shop/well_narrow");
  menu->scrollView = RefOf(list.scroll);
  menu->inventoryContent = RefOf(list.content);
  menu->items = RefOf(list.items);
  // Parented to the well's frame and not to the scrolled content, so it stays centred when the
  // content moves or changes height.
  engine::Text* empty =
      Label(list.scroll->gameObject().parent(), "EmptyListText", At({0.5f, 0.5f}, {1000, 200}),
            "Nothing to equip yet.\nThe shop sells plates, charms and treasures.", 44, TextAlign::MiddleCenter, kGold);
  empty->gameObject().SetActive(false);
  menu->emptyListText = RefOf(&empty->gameObject());

  SceneObject* panel =
      &Picture(canvas, "SlotsPanel", At({0.82f, 0.43f}, {620, 820}), "ui/shop/slots_panel")->gameObject();
  // The columns mirror each other around the middle of the panel, and the rows step down by 0.24
  // of its 820 units, about 197 each.
  const float left = 0.27f, right = 0.73f;
  const float rows[] = {0.855f, 0.615f, 0.375f, 0.135f};
  // The last flag asks for a count. The plates, the teardrop and the statue have one; the charm,
  // special and legendary slots do not.
  EquipSlotView steel = EquipSlot(panel, "SteelSlot", "Steel Plate", {left, rows[0]}, true);
  EquipSlotView lapis = EquipSlot(panel, "LazuliSlot", "Lapis Plate", {right, rows[0]}, true);
  EquipSlotView realgar = EquipSlot(panel, "RealgarSlot", "Realgar Plate", {left, rows[1]}, true);
  EquipSlotView dragon = EquipSlot(panel, "DragonSlot", "Teardrop", {right, rows[1]}, true);
  EquipSlotView charm = EquipSlot(panel, "CharmSlot", "Charm", {left, rows[2]}, false);
  // The statue's picture is fixed here, so the menu is given no reference to its image.
  EquipSlotView statue = EquipSlot(panel, "StatueSlot", "Statue", {right, rows[2]}, true, "items/jizo_statue");
  EquipSlotView special = EquipSlot(panel, "SpecialSlot", "Special", {left, rows[3]}, false);
  EquipSlotView legendary = EquipSlot(panel, "LegendarySlot", "Legendary", {right, rows[3]}, false);
  // Only counted slots may pass on `count`: RefOf calls through its pointer, and the other three
  // hold null there. The lapis slot goes to members with two spellings, lazuli and lazulite.
  menu->steelSlot = RefOf(steel.slot);
  menu->steelSlotImage = RefOf(steel.image);
  menu->steelNumHeldText = RefOf(steel.count);
  menu->lazuliSlot = RefOf(lapis.slot);
  menu->lazuliteSlotImage = RefOf(lapis.image);
  menu->lazuliNumHeldText = RefOf(lapis.count);
  menu->realgarSlot = RefOf(realgar.slot);
  menu->realgarSlotImage = RefOf(realgar.image);
  menu->realgarNumHeldText = RefOf(realgar.count);
  menu->dragonSlot = RefOf(dragon.slot);
  menu->dragonSlotImage = RefOf(dragon.image);
  menu->dragonNumHeldText = RefOf(dragon.count);
  menu->statueSlot = RefOf(statue.slot);
  menu->statueNumHeldText = RefOf(statue.count);
  // The charm, special and legendary slots hand over the slot alone, since that object carries the
  // picture itself.
  menu->charmSlot = RefOf(charm.slot);
  menu->specialSlot = RefOf(special.slot);
  menu->legendarySlot = RefOf(legendary.slot);

  BackButton(canvas, OnMenu<EquipMenu, &EquipMenu::BackButton>(menu));
  AddFocusFrame(canvas);
}

}  // namespace

// Only stores the builders. The two "Prefabs/" names must match the strings the scene builders
// look up, letter for letter.
void RegisterShopScreens(engine::Engine& engine) {
  engine.RegisterTemplate("Prefabs/ShopGameItem", std::make_shared<engine::Template>("ShopGameItem", BuildShopRow));
  engine.RegisterTemplate("Prefabs/EquipGameItem", std::make_shared<engine::Template>("EquipGameItem", BuildEquipRow));
  engine.RegisterScene("ShopScreen", BuildShopScreen);
  engine.RegisterScene("EquipScreen", BuildEquipScreen);
}

}  // namespace zanshin
