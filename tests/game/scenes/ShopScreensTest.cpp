// The shop and the equip screen played by their buttons' names: buying each kind of
// item, the refusals that show their message and store nothing, the list's height and
// scrolling, equipping per slot, and the way back to where the equip screen was opened.
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/InventoryManager.h"
#include "game/menus/EquipMenu.h"
#include "game/menus/ItemView.h"
#include "game/menus/ShopMenu.h"
#include "game/util/Format.h"
#include "support/ScreensFixture.h"
#include "support/StoredKeys.h"

namespace zanshin {
namespace {

using Stored = std::map<std::string, std::string>;

// Loads whole scenes into the engine, acts on them with clicks, keys, wheel and touch, and
// compares up to three views of the result: the inventory in memory, the state the screens write
// as JSON, and the keys stored on disk. A test usually arranges items and coins on the
// InventoryManager first and then loads the shop or the equip screen, so that its rows are built
// from that arrangement. State, Row and Save return snapshots, so they are asked again after an
// action.
struct ShopScreensTest : testing::ScreensFixture {
  // The ASSERT returns from this helper only; a failed load is reported, but the calling test goes
  // on. The two frames let the scene's objects start before anything is read from them.
  void Load(const char* scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Step(2);
  }
  // Dereferences the lookup at once, so a scene that brings an InventoryManager must be loaded
  // first.
  InventoryManager& Inventory() { return *Manager<InventoryManager>(); }
  // Has the engine write its whole state and copies out one entry. A key that was not written
  // comes back as null, because the non-const operator[] adds it.
  nlohmann::json State(const char* key) {
    nlohmann::json state;
    engine.WriteState(state);
    return state[key];
  }
  // Searches the screen's rows by item name and gives null when none matches. The state is const
  // here, so "items" has to exist: the const operator[] does not add a missing key.
  nlohmann::json Row(const char* screen, const std::string& item) {
    const nlohmann::json state = State(screen);
    for (const auto& row : state["items"])
      if (row["item"] == item) return row;
    return nullptr;
  }
  // Reads the test's own directory instead of asking the manager, so a change made only in memory
  // does not show up here.
  Stored Save() { return testing::StoredKeys(dir.path()); }
  // A panel's text as one line (the screen breaks it to fit its panel).
  static std::string Unwrapped(const nlohmann::json& text) {
    std::string s = text.get<std::string>();
    // A break must stand in place of a space for this to work: "a\nb" becomes "a b", while a break
    // next to a kept space would leave two and fail the comparison.
    for (char& c : s)
      if (c == '\n') c = ' ';
    return s;
  }
};

TEST_F(ShopScreensTest, EachKindIsBoughtAndEquippedByItsButtonsAndStoredAtOnce) {
  Load("HomeScreen");
  Inventory().AddToWallet(20000);
  ASSERT_TRUE(Click("ShopButton"));
  FinishChange();
  ASSERT_EQ(engine.activeScene(), "ShopScreen");
  EXPECT_EQ(State("ShopMenu")["playerWalletText"], "20,000");

  // Prices are read from the items, so the expected texts and the final wallet follow the game's
  // data. A charm has one price per level, and two levels are bought below.
  const int32_t steel = Item(Inventory().consumables, "Steel Plate")->cost;
  const int32_t tanuki = Item(Inventory().specials, "Tanuki Pendant")->cost;
  Upgradable* neko = Item(Inventory().charms, "Maneki Neko");
  const int32_t nekoFirst = neko->upgradeCost[0], nekoSecond = neko->upgradeCost[1];

  ASSERT_TRUE(Press({"SteelPlatePurchaseButton"}));
  EXPECT_EQ(Unwrapped(State("ShopMenu")["confirmPurchaseText"]),
            "Are you sure you want to purchase the Steel Plate for " + FormatN0(int64_t{steel}) + " coins?");
  ASSERT_TRUE(Press({"ConfirmMessageConfirmButton"}));
  EXPECT_EQ(Unwrapped(State("ShopMenu")["purchasedText"]), "Steel Plate was purchased.");
  EXPECT_FALSE(State("ShopMenu")["confirmPurchaseMessage"]);
  // The first OK closes the message of the previous purchase; the rest buys a second plate, which
  // raises the count held to 2.
  ASSERT_TRUE(Press({"OKButton", "SteelPlatePurchaseButton", "ConfirmMessageConfirmButton", "OKButton"}));
  EXPECT_EQ(Row("ShopMenu", "Steel Plate")["numHeldText"], "2");

  ASSERT_TRUE(Press({"TanukiPendantPurchaseButton", "ConfirmMessageConfirmButton", "OKButton"}));
  const nlohmann::json pendant = Row("ShopMenu", "Tanuki Pendant");
  EXPECT_FALSE(pendant["purchaseButton"]);
  EXPECT_TRUE(pendant["purchasedIcon"]);

  ASSERT_TRUE(Press({"ManekiNekoUpgradeButton"}));
  EXPECT_EQ(Unwrapped(State("ShopMenu")["confirmPurchaseText"]),
            "Are you sure you want to upgrade the Maneki Neko for " + FormatN0(int64_t{nekoFirst}) + " coins?");
  ASSERT_TRUE(Press({"ConfirmMessageConfirmButton", "OKButton", "ManekiNekoUpgradeButton",
                     "ConfirmMessageConfirmButton", "OKButton"}));
  nlohmann::json charm = Row("ShopMenu", "Maneki Neko");
  // Two levels were bought, so the second mark is at full value and the third still at 0.25. The
  // price shown is that of the next level, upgradeCost[2], since the level reached is the index of
  // the next cost.
  EXPECT_EQ(charm["upgrade_2"], 1.0f);
  EXPECT_EQ(charm["upgrade_3"], 0.25f);
  EXPECT_EQ(charm["upgradeCostText"], FormatN0(int64_t{neko->upgradeCost[2]}));

  // Two plates, one pendant and two charm levels make five purchases, which is also the number of
  // "purchased" sounds expected.
  const int64_t wallet = 20000 - 2 * steel - tanuki - nekoFirst - nekoSecond;
  EXPECT_EQ(State("ShopMenu")["playerWalletText"], FormatN0(wallet));
  EXPECT_EQ(Sounds("purchased"), 5);
  {
    Stored s = Save();  // no pause or quit has happened: each purchase was stored as it was made
    // The number in a key is the item's index in its list, and the value depends on the kind:
    // plates held for the consumable, 1 for the one-time pendant, the level reached for the charm.
    EXPECT_EQ(s["wallet"], std::to_string(wallet));
    EXPECT_EQ(s["consumables_1"], "2");
    EXPECT_EQ(s["specials_0"], "1");
    EXPECT_EQ(s["charms_0"], "2");
  }

  ASSERT_TRUE(Click("BackButton"));
  FinishChange();
  ASSERT_TRUE(Click("EquipButton"));
  FinishChange();
  ASSERT_EQ(engine.activeScene(), "EquipScreen");
  // Five purchases give three rows, because both plates share one and both charm levels belong to
  // one charm.
  EXPECT_EQ(State("EquipMenu")["items"].size(), 3u);
  EXPECT_FALSE(State("EquipMenu")["emptyListText"]);
  ASSERT_TRUE(Press({"SteelPlateEquipButton", "TanukiPendantEquipButton", "ManekiNekoEquipButton"}));
  EXPECT_EQ(Sounds("equip"), 3);
  const nlohmann::json equip = State("EquipMenu");
  EXPECT_TRUE(equip["steelSlot"]);
  EXPECT_EQ(equip["steelNumHeldText"], "2");
  EXPECT_EQ(equip["specialView"], "Tanuki Pendant");
  EXPECT_EQ(equip["charmView"], "Maneki Neko");
  EXPECT_TRUE(Row("EquipMenu", "Steel Plate")["unequipButton"]);
  Stored s = Save();
  // Consumables store a flag under their own index, while the other slots store the index of the
  // equipped item. So "0" for the special and the charm means the first of the list, not an empty
  // slot, which is stored as "-1".
  EXPECT_EQ(s["consumablesEquipped_1"], "1");
  EXPECT_EQ(s["specialEquipped"], "0");
  EXPECT_EQ(s["charmEquipped"], "0");
  EXPECT_EQ(s["wallet"], std::to_string(wallet));
}

// One refusal to play through. setUp runs before the shop is loaded; then the buttons are pressed,
// or direct is called when it is set. panel names the entry of the ShopMenu state that must be on,
// and a null text leaves the wording unchecked.
struct Refusal {
  const char* name;
  std::function<void(InventoryManager&)> setUp;
  // The purchase: the buttons pressed, or (for an item the shop offers no button for)
  // the inventory asked directly while the shop is up.
  std::vector<std::string> buttons;
  std::function<void(InventoryManager&)> direct;
  const char* panel;
  const char* text;  // the panel's text, when the screen writes one
};

TEST_F(ShopScreensTest, ARefusedPurchaseShowsItsMessageAndStoresNothing) {
  auto charm = [](InventoryManager& inv) -> Upgradable& { return *inv.charms[0]; };
  const Refusal cases[] = {
      {"not enough coins",
       [](InventoryManager& inv) { inv.AddToWallet(500); },
       {"DragonsTeardropPurchaseButton"},  // said at once, without asking first
       nullptr,
       "insufficientFundsMessage",
       "This item costs 600 coins. You only have 500."},
      {"a consumable at its limit",
       [](InventoryManager& inv) {
         // Enough coins that the limit, not the price, is what refuses. Setting numHeld by hand
         // bypasses the purchase, so the item is also entered in playerInventory under its display
         // name.
         inv.AddToWallet(5000);
         inv.consumables[1]->numHeld = inv.consumables[1]->max;
         inv.playerInventory[inv.consumables[1]->displayName] = inv.consumables[1];
       },
       {"SteelPlatePurchaseButton", "ConfirmMessageConfirmButton"},
       nullptr,
       "maxItemsHeldMessage",
       nullptr},
      {"a charm at its top level",
       [charm](InventoryManager& inv) {
         inv.AddToWallet(90000);
         // With the charm at MaxLevel the row has no upgrade button, which is why this case calls
         // PurchaseItem itself.
         charm(inv).upgradeIndex = charm(inv).MaxLevel();
         inv.playerInventory[charm(inv).displayName] = &charm(inv);
       },
       {},
       [charm](InventoryManager& inv) { inv.PurchaseItem(charm(inv), 1); },
       "maxItemsHeldMessage",
       nullptr},
      {"a one-time item already held",
       [](InventoryManager& inv) {
         inv.AddToWallet(90000);
         inv.legendaries[0]->isPurchased = true;
         inv.playerInventory[inv.legendaries[0]->displayName] = inv.legendaries[0];
       },
       {},
       [](InventoryManager& inv) { inv.PurchaseItem(*inv.legendaries[0], 1); },
       "maxItemsHeldMessage",
       nullptr},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    Load("HomeScreen");
    // The inventory carries over from case to case, so each one starts by emptying it.
    Inventory().ResetInventory();
    c.setUp(Inventory());
    // Saving the arrangement first makes the snapshot below include it; the comparison at the end
    // then sees just what the refused purchase stored.
    ASSERT_TRUE(Inventory().SaveInventory());
    const Stored before = Save();
    const int64_t wallet = Inventory().wallet;
    Load("ShopScreen");
    // Drops what earlier cases and the scene loads recorded, so exactly one "error" sound can be
    // expected from this refusal.
    trace.clear();
    for (const auto& b : c.buttons) ASSERT_TRUE(Press({b}));
    if (c.direct) c.direct(Inventory());
    Step(1);
    const nlohmann::json shop = State("ShopMenu");
    EXPECT_TRUE(shop[c.panel]);
    if (c.text) {
      EXPECT_EQ(Unwrapped(shop["insufficientFundsText"]), c.text);
    }
    EXPECT_FALSE(shop["purchasedMessage"]);
    EXPECT_EQ(Sounds("error"), 1);
    EXPECT_EQ(Sounds("purchased"), 0);
    EXPECT_EQ(Inventory().wallet, wallet);
    EXPECT_EQ(shop["playerWalletText"], FormatN0(wallet));
    // Two buttons mean that the question was opened before the refusal came. The case with too few
    // coins presses one button and never reaches the question.
    if (c.buttons.size() > 1) {
      EXPECT_TRUE(shop["confirmPurchaseMessage"]) << "the question stays open under the refusal";
      ASSERT_TRUE(Press({"OKButton"}));
      EXPECT_FALSE(State("ShopMenu")["confirmPurchaseMessage"]) << "OK closes both";
    }
    EXPECT_EQ(Save(), before);
  }
}

TEST_F(ShopScreensTest, WhileAPanelIsOpenTheKeysAnswerItAndNotTheListBehind) {
  Load("HomeScreen");
  Inventory().AddToWallet(5000);
  Load("ShopScreen");
  ASSERT_TRUE(Press({"DragonsTeardropPurchaseButton"}));
  ASSERT_TRUE(State("ShopMenu")["confirmPurchaseMessage"]);
  Key("escape");
  EXPECT_FALSE(State("ShopMenu")["confirmPurchaseMessage"]) << "Escape cancels the question";
  EXPECT_EQ(engine.activeScene(), "ShopScreen") << "and does not leave the shop";
  EXPECT_EQ(Sounds("backButton"), 1);

  // Lowered while the shop is up and without loading it again: the press has to go by the wallet
  // as it is now, 500 against a price of 600.
  Inventory().wallet = 500;
  ASSERT_TRUE(Press({"DragonsTeardropPurchaseButton"}));
  ASSERT_TRUE(State("ShopMenu")["insufficientFundsMessage"]);
  Key("return");  // the refusal's OK has the focus
  nlohmann::json shop = State("ShopMenu");
  EXPECT_FALSE(shop["insufficientFundsMessage"]);
  EXPECT_FALSE(shop["confirmPurchaseMessage"]);
  EXPECT_EQ(Inventory().wallet, 500);

  Key("escape");  // with no panel open, Escape leaves
  FinishChange();
  EXPECT_EQ(engine.activeScene(), "HomeScreen");
}

// With too few coins a row's button is greyed, and pressing it says what is missing
// at once, without asking to confirm first; the wheel leaves the list alone under it.
TEST_F(ShopScreensTest, WhatCannotBePaidForLooksItAndSaysSoFirst) {
  Load("HomeScreen");
  Load("ShopScreen");
  // White is the untinted colour, so any other value counts as greyed. The button must exist, as
  // neither lookup is checked for null.
  auto tint = [&](const char* name) { return engine.Find(name)->GetComponent<engine::Image>()->color; };
  EXPECT_NE(tint("DragonsTeardropPurchaseButton"), engine::Color::White()) << "greyed with 0 coins";
  ASSERT_TRUE(Press({"DragonsTeardropPurchaseButton"}));
  nlohmann::json shop = State("ShopMenu");
  EXPECT_FALSE(shop["confirmPurchaseMessage"]);
  EXPECT_TRUE(shop["insufficientFundsMessage"]);
  EXPECT_EQ(Unwrapped(shop["insufficientFundsText"]), "This item costs 600 coins. You only have 0.");
  auto* scroll = engine.FindObjectsOfType<engine::ScrollRect>().front();
  const float before = scroll->verticalNormalizedPosition();
  engine::Input::QueueWheel({0.0f, -3.0f});
  Step(2);
  EXPECT_EQ(scroll->verticalNormalizedPosition(), before) << "the list behind the message stays put";
  ASSERT_TRUE(Press({"OKButton"}));

  Inventory().AddToWallet(600);
  // Loaded again so that the rows are drawn for the new wallet. 600 coins are exactly the price,
  // which pins the boundary: an equal amount is enough.
  Load("ShopScreen");
  EXPECT_EQ(tint("DragonsTeardropPurchaseButton"), engine::Color::White());
  ASSERT_TRUE(Press({"DragonsTeardropPurchaseButton"}));
  EXPECT_TRUE(State("ShopMenu")["confirmPurchaseMessage"]);
}

TEST_F(ShopScreensTest, TheRowsShowWhatIsLeftToBuy) {
  Load("HomeScreen");
  Upgradable& neko = *Inventory().charms[0];
  neko.upgradeIndex = neko.MaxLevel();
  Inventory().playerInventory[neko.displayName] = &neko;
  Load("ShopScreen");
  const nlohmann::json shop = State("ShopMenu");
  // The shop has a row for every item, owned or not, unlike the equip screen.
  EXPECT_EQ(shop["items"].size(), static_cast<size_t>(Inventory().GetTotalNumItems()));
  const nlohmann::json top = Row("ShopMenu", neko.displayName);
  EXPECT_FALSE(top["upgradeButton"]);
  EXPECT_TRUE(top["upgradedIcon"]);
  // At the top level there is no next price, so the last one stays on show.
  EXPECT_EQ(top["upgradeCostText"], FormatN0(int64_t{neko.upgradeCost.back()}));
  const nlohmann::json fresh = Row("ShopMenu", Inventory().charms[1]->displayName);
  EXPECT_TRUE(fresh["upgradeButton"]) << "a charm not yet owned is bought with its upgrade button";
  EXPECT_FALSE(fresh["purchaseButton"]);
  EXPECT_EQ(fresh["upgradeCostText"], FormatN0(int64_t{Inventory().charms[1]->upgradeCost[0]}));
  EXPECT_EQ(fresh["upgrade_1"], 0.25f);
  // With the first two arguments zero, 20 items come to 5320, or 266 an item. The shop's own
  // height is then checked against the same function with its own values.
  EXPECT_FLOAT_EQ(ShopMenu::ContentHeight(0, 0, 10, 20), 5320.0f);
  EXPECT_FLOAT_EQ(shop["inventoryContentHeight"].get<float>(),
                  ShopMenu::ContentHeight(12, 12, 14, Inventory().GetTotalNumItems()));
}

// Every row's description, however long (a charm's adds its current level), lies in its
// box, and the box on the row's card and clear of its buttons: no line sits on the
// card's edge or under a button.
TEST_F(ShopScreensTest, EveryDescriptionFitsInsideItsCard) {
  Load("HomeScreen");
  InventoryManager& inv = Inventory();
  // The equip screen lists what is held, so all items are entered here to have every description
  // laid out on both screens.
  for (auto* i : inv.consumables) inv.playerInventory[i->displayName] = i;
  for (auto* i : inv.charms) inv.playerInventory[i->displayName] = i;
  for (auto* i : inv.specials) inv.playerInventory[i->displayName] = i;
  for (auto* i : inv.legendaries) inv.playerInventory[i->displayName] = i;
  for (const char* scene : {"ShopScreen", "EquipScreen"}) {
    Load(scene);
    Step(1);
    int rows = 0;
    for (auto* view : engine::Engine::Get().FindObjectsOfType<ItemView>()) {
      if (!view->item) continue;
      ++rows;
      SCOPED_TRACE(std::string(scene) + ": " + view->item->displayName);
      const engine::Text* text = view->descriptionText.get();
      ASSERT_NE(text, nullptr);
      const engine::RectF box = text->GetComponent<engine::RectTransform>()->worldRect();
      engine::SceneObject* card = nullptr;
      for (auto& child : view->gameObject().children())
        if (child->name == "Card") card = child;
      ASSERT_NE(card, nullptr);
      const engine::RectF c = card->GetComponent<engine::RectTransform>()->worldRect();
      // The screen breaks the text itself, so the lines can be counted: two breaks make three
      // lines, and three times the line height times the font size has to fit the box, with half a
      // unit of tolerance.
      const auto lines = static_cast<float>(1 + std::count(text->text.begin(), text->text.end(), '\n'));
      EXPECT_LE(lines * engine::Text::kLineHeight * text->fontSize, box.h + 0.5f) << text->text;
      EXPECT_TRUE(box.y >= c.y && box.y + box.h <= c.y + c.h) << "the box leaves its card";
      for (auto* child : view->gameObject().children()) {
        if (!child->GetComponent<engine::Button>()) continue;
        EXPECT_LE(box.x + box.w, child->GetComponent<engine::RectTransform>()->worldRect().x)
            << "the box runs under " << child->name;
      }
    }
    // Views without an item were skipped above; this count makes sure that the checks really ran
    // for every item.
    EXPECT_EQ(rows, inv.GetTotalNumItems()) << scene;
  }
}

TEST_F(ShopScreensTest, TheListScrollsWithTheWheelAndWithADrag) {
  Load("ShopScreen");
  auto* content = Manager<ShopMenu>()->inventoryContent.get();
  ASSERT_NE(content, nullptr);
  const float top = content->worldRect().y;
  engine::Input::QueueWheel({0.0f, -2.0f});
  Step(2);
  const float wheeled = content->worldRect().y;
  EXPECT_GT(wheeled, top) << "rolled towards the player, the list moves up to show what is below";
  // Far more than the two notches rolled down, so the list would overshoot if it were not held at
  // its top.
  engine::Input::QueueWheel({0.0f, 50.0f});
  Step(2);
  EXPECT_FLOAT_EQ(content->worldRect().y, top) << "never past its top";

  // A finger drawn upwards over the list.
  engine::Input::QueueTouch(0, engine::TouchPhase::Began, {960, 300});
  Step(1);
  // One move per frame, from y 300 to 380, 460, 540 and 620, so the list sees a drag in steps. The
  // finger is then lifted at the last position.
  for (int i = 1; i <= 4; ++i) {
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, {960, 300.0f + 80.0f * static_cast<float>(i)});
    Step(1);
  }
  engine::Input::QueueTouch(0, engine::TouchPhase::Ended, {960, 620});
  Step(1);
  EXPECT_NE(content->worldRect().y, top);
  EXPECT_EQ(Sounds("buttonClick"), 0) << "a drag over a row's button is no press";
}

TEST_F(ShopScreensTest, EquippingASecondCharmGivesTheFirstItsButtonBack) {
  Load("HomeScreen");
  // Level 1 makes both charms owned. The equipped items are set before the screen loads, because
  // its rows fill the slots as they are built.
  for (int i : {0, 1}) {
    Inventory().charms[i]->upgradeIndex = 1;
    Inventory().playerInventory[Inventory().charms[i]->displayName] = Inventory().charms[i];
  }
  Inventory().legendaries[2]->isPurchased = true;
  Inventory().playerInventory[Inventory().legendaries[2]->displayName] = Inventory().legendaries[2];
  Inventory().equippedCharm = Inventory().charms[0];
  Inventory().equippedLegendary = Inventory().legendaries[2];
  Load("EquipScreen");
  const std::string first = Inventory().charms[0]->displayName, second = Inventory().charms[1]->displayName;
  EXPECT_EQ(State("EquipMenu")["charmView"], first) << "the row of an equipped item fills its slot";
  EXPECT_TRUE(State("EquipMenu")["legendarySlot"]);

  // The charm slot holds one item, so equipping the second must free the first, whose row turns
  // back from icon to button.
  ASSERT_TRUE(Press({ItemView::ButtonName(*Inventory().charms[1], "EquipButton")}));
  EXPECT_EQ(State("EquipMenu")["charmView"], second);
  EXPECT_TRUE(Row("EquipMenu", first)["equipButton"]);
  EXPECT_FALSE(Row("EquipMenu", first)["equippedIcon"]);
  EXPECT_EQ(Inventory().equippedCharm, Inventory().charms[1]);

  ASSERT_TRUE(Press({ItemView::ButtonName(*Inventory().legendaries[2], "UnequipButton")}));
  EXPECT_FALSE(State("EquipMenu")["legendarySlot"]);
  EXPECT_EQ(Inventory().equippedLegendary, Inventory().nullNonConsumable);
  EXPECT_EQ(Sounds("unequip"), 1);
  Stored s = Save();
  EXPECT_EQ(s["charmEquipped"], "1");
  EXPECT_EQ(s["legendaryEquipped"], "-1");
}

TEST_F(ShopScreensTest, BackLeadsWhereTheEquipScreenWasOpenedFromAndTheRunIsPaidOnce) {
  Load("HomeScreen");
  // The score has to be set before the results screen loads, since loading it pays the run: 1000
  // points give 100 coins.
  RunData::Instance()->score = 1000;
  Load("ResultsScreen");
  const int64_t paid = Inventory().wallet;
  EXPECT_EQ(paid, 100);
  ASSERT_TRUE(Click("EquipButton"));
  FinishChange();
  ASSERT_EQ(engine.activeScene(), "EquipScreen");
  EXPECT_TRUE(State("EquipMenu")["isFromResultsScreen"]);
  EXPECT_TRUE(State("EquipMenu")["emptyListText"]) << "nothing owned yet: the screen says so";
  ASSERT_TRUE(Click("BackButton"));
  FinishChange();
  ASSERT_EQ(engine.activeScene(), "ResultsScreen");
  EXPECT_EQ(Inventory().wallet, paid) << "the same run, shown again, pays nothing";
  EXPECT_EQ(Save()["wallet"], "100");

  // Opened from the home screen this time: the flag set by the earlier visit must not linger, or
  // Back would lead to the results.
  ASSERT_TRUE(Click("HomeButton"));
  FinishChange();
  ASSERT_TRUE(Click("EquipButton"));
  FinishChange();
  ASSERT_EQ(engine.activeScene(), "EquipScreen");
  EXPECT_FALSE(State("EquipMenu")["isFromResultsScreen"]);
  ASSERT_TRUE(Click("BackButton"));
  FinishChange();
  EXPECT_EQ(engine.activeScene(), "HomeScreen");
  EXPECT_EQ(Inventory().wallet, paid);
}

}  // namespace
}  // namespace zanshin
