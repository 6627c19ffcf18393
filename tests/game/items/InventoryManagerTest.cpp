// The inventory: buying consumables, one-time items and charm levels for coins, the
// refusals that cost nothing, the wallet's ceiling, using up a held item, and the
// player record saved and loaded (stored values that do not fit included).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/storage/Storage.h"
#include "game/items/InventoryManager.h"
#include "game/util/Manager.h"
#include "support/GameFixture.h"
#include "support/StoredKeys.h"

namespace zanshin {
namespace {

// Drives a real InventoryManager inside the game fixture and checks it through its item records
// and wallet, the purchase messages it sends, and the rows it writes to the store. Make() attaches
// the Messages recorder, so the last string in shown tells how the latest purchase ended. The
// persistence tests change a manager, call SaveNow and read Stored(); where loading matters,
// values are put in the store first or Make() is called again to build a second manager from it.
// After that second call the items are read through the new manager.
struct Messages : PurchaseMessages {
  std::vector<std::string> shown;
  void DisplayMaxHeldMessage(const std::string& name) override { shown.push_back("max " + name); }
  void DisplayInsufficientFundsMessage(int64_t cost, int64_t wallet) override {
    shown.push_back("funds " + std::to_string(cost) + " " + std::to_string(wallet));
  }
  void DisplayPurchasedMessage(const std::string& name) override { shown.push_back("bought " + name); }
};

class InventoryTest : public testing::GameFixture {
 protected:
  // A fresh inventory as a screen builds it (it loads the save if there is one).
  InventoryManager* Make() {
    // The step between destroying the old manager and creating its successor gives the engine a
    // frame to deal with the destroyed object. Both are skipped when no manager exists.
    if (auto* old = Manager<InventoryManager>()) {
      engine.Destroy(&old->gameObject());
      Step(1);
    }
    auto* inv = engine.CreateObject("InventoryManager")->AddComponent<InventoryManager>();
    // The recorder is attached after the component is added, so a message sent while it was being
    // added would not be recorded. The fixture owns the recorder, and shown carries over from one
    // manager to the next within a test.
    inv->messages = &messages;
    return inv;
  }
  // key -> value as text, straight from save.db.
  std::map<std::string, std::string> Stored() { return testing::StoredKeys(dir.path()); }
  // Saving goes through the pause hook. The tests read Stored() straight afterwards without a
  // step, so the rows must be in save.db by the time this call returns.
  void SaveNow(InventoryManager& inv) { inv.OnApplicationPause(true); }
  Messages messages;
};

TEST_F(InventoryTest, TheWalletStopsAtItsCeiling) {
  struct Case {
    int64_t wallet, add, expect;
    bool warned;
  };
  // 999990 + 25 would be 1000015, so it is cut to 999999 with a warning, while 999990 + 9 lands
  // exactly on the ceiling and stays silent. Adding INT64_MAX to 5 would overflow a plain 64-bit
  // sum, so the ceiling has to hold without computing it. 10 - 40 stops at 0 rather than going
  // negative.
  const Case cases[] = {{999990, 25, 999999, true},
                        {999990, 9, 999999, false},
                        {0, 1234, 1234, false},
                        {5, INT64_MAX, 999999, true},
                        {10, -40, 0, false}};
  auto* inv = Make();
  for (const Case& c : cases) {
    // Each row starts with an empty trace; otherwise the first row's warning would still be found
    // when the second row expects none.
    trace.clear();
    inv->wallet = c.wallet;
    inv->AddToWallet(c.add);
    EXPECT_EQ(inv->wallet, c.expect) << c.wallet << " + " << c.add;
    EXPECT_EQ(Logged("Max value for wallet reached"), c.warned) << c.wallet << " + " << c.add;
    EXPECT_TRUE(Logged("Wallet = " + std::to_string(c.expect)));
  }
}

TEST_F(InventoryTest, AConsumableIsBoughtUpToItsLimitAndThenRefusedForFree) {
  auto* inv = Make();
  Consumable& steel = *inv->consumables[1];
  // The money covers ten plates and only two are bought, so eight plates' worth is left when the
  // third purchase fails. That refusal can then come only from the limit.
  inv->wallet = 10 * steel.cost;
  ASSERT_TRUE(inv->PurchaseItem(steel, 1));
  EXPECT_EQ(steel.numHeld, 1);
  EXPECT_TRUE(inv->IsPurchased(steel));
  // The count is set by hand to one below the limit of 99, so the next purchase tests the last one
  // allowed and the one after it the first refused.
  steel.numHeld = 98;
  ASSERT_TRUE(inv->PurchaseItem(steel, 1));
  EXPECT_EQ(steel.numHeld, 99);
  const int64_t before = inv->wallet;
  EXPECT_FALSE(inv->PurchaseItem(steel, 1));
  EXPECT_EQ(steel.numHeld, 99);
  EXPECT_EQ(inv->wallet, before);
  EXPECT_EQ(messages.shown.back(), "max Steel Plate");
  EXPECT_EQ(inv->wallet, 10 * steel.cost - 2 * steel.cost);
}

TEST_F(InventoryTest, NotEnoughCoinsRefusesWithThePriceAndTheWallet) {
  auto* inv = Make();
  struct Case {
    GameItem* item;
  };
  // One item from each of the four lists, so the funds check is exercised for consumables, charms
  // and both kinds of one-time item.
  const Case cases[] = {{inv->consumables[0]}, {inv->charms[2]}, {inv->specials[3]}, {inv->legendaries[1]}};
  for (const Case& c : cases) {
    // One coin short is the tightest refusal: an item costing 250 meets a wallet of 249 and
    // reports "funds 250 249", with the wallet left as it was.
    inv->wallet = c.item->cost - 1;
    EXPECT_FALSE(inv->PurchaseItem(*c.item, 1)) << c.item->displayName;
    EXPECT_FALSE(inv->IsPurchased(*c.item));
    EXPECT_EQ(inv->wallet, c.item->cost - 1);
    EXPECT_EQ(messages.shown.back(), "funds " + std::to_string(c.item->cost) + " " + std::to_string(c.item->cost - 1));
  }
}

TEST_F(InventoryTest, AOneTimeItemIsBoughtOnce) {
  auto* inv = Make();
  NonConsumable& mirror = *inv->legendaries[0];
  // Enough for three, so the second attempt is refused because the mirror is already owned and not
  // for lack of coins. Two prices remain at the end.
  inv->wallet = 3 * mirror.cost;
  ASSERT_TRUE(inv->PurchaseItem(mirror, 1));
  EXPECT_TRUE(mirror.isPurchased);
  EXPECT_EQ(messages.shown.back(), "bought Eight-Span Mirror");
  EXPECT_FALSE(inv->PurchaseItem(mirror, 1));
  EXPECT_EQ(inv->wallet, 2 * mirror.cost);
  EXPECT_EQ(messages.shown.back(), "max Eight-Span Mirror");
}

TEST_F(InventoryTest, ACharmCostsThePriceOfEachNextLevelUpToItsTop) {
  auto* inv = Make();
  Upgradable& cat = *inv->charms[0];
  // A copy of the price table, indexed by the level already reached: buying level n costs table[n
  // - 1] and moves cost on to table[n]. The table therefore needs an entry for the top level too.
  // With 10, 20, 30, 40, 0 and a top level of 4, the purchases cost 10 to 40 and cost ends at 0.
  const auto table = cat.upgradeCost;
  inv->wallet = 999999;
  EXPECT_EQ(cat.cost, table[0]);
  int64_t spent = 0;
  for (int32_t level = 1; level <= cat.MaxLevel(); ++level) {
    const int64_t before = inv->wallet;
    ASSERT_TRUE(inv->PurchaseItem(cat, 1)) << level;
    EXPECT_EQ(cat.upgradeIndex, level);
    EXPECT_EQ(before - inv->wallet, table[static_cast<size_t>(level - 1)]) << level;
    EXPECT_EQ(cat.cost, table[static_cast<size_t>(level)]);
    spent += table[static_cast<size_t>(level - 1)];
  }
  // The text is the default description plus one sentence for the current level. It must be
  // rebuilt from the default at each purchase, or the sentences of earlier levels would pile up.
  EXPECT_EQ(cat.description,
            cat.defaultDescription + " Current coin mulitplier is " + std::to_string(cat.upgradeValue.back()) + "x.");
  EXPECT_FALSE(inv->PurchaseItem(cat, 1));
  EXPECT_EQ(cat.upgradeIndex, cat.MaxLevel());
  EXPECT_EQ(inv->wallet, 999999 - spent);
  EXPECT_TRUE(Logged("Maneki Neko is already at its top level"));
}

TEST_F(InventoryTest, TheEmptyRecordsCannotBeBoughtOrUsedUp) {
  auto* inv = Make();
  inv->wallet = 100;
  EXPECT_FALSE(inv->PurchaseItem(*inv->nullConsumable, 1));
  EXPECT_TRUE(Logged("Item is of type NULL"));
  inv->RemoveSteelPlate();  // nothing in the slot
  EXPECT_TRUE(inv->playerInventory.empty());
  EXPECT_EQ(inv->wallet, 100);
  // Empty slots hold this same null record, so a bare pointer comparison would call it equipped.
  // The null type has to be ruled out first.
  EXPECT_FALSE(inv->IsEquipped(*inv->nullConsumable));
  EXPECT_TRUE(Logged("Item slot type was NULL"));
}

TEST_F(InventoryTest, UsingUpTheLastPlateEmptiesItsSlotAndTheSaveSaysSo) {
  auto* inv = Make();
  Consumable& steel = *inv->consumables[1];
  inv->wallet = 2 * steel.cost;
  ASSERT_TRUE(inv->PurchaseItem(steel, 1));
  ASSERT_TRUE(inv->PurchaseItem(steel, 1));
  // The slot is filled by assigning the pointer directly; RemoveSteelPlate then works on whatever
  // record the slot holds.
  inv->equippedSteel = &steel;
  inv->RemoveSteelPlate();
  EXPECT_EQ(steel.numHeld, 1);
  EXPECT_TRUE(inv->IsEquipped(steel));
  // The first removal takes the count from 2 to 1 and leaves the plate equipped. This one takes it
  // to 0, which must also drop the inventory entry and put the null record back in the slot.
  inv->RemoveSteelPlate();
  EXPECT_EQ(steel.numHeld, 0);
  EXPECT_FALSE(inv->IsPurchased(steel));
  EXPECT_EQ(inv->equippedSteel, inv->nullConsumable);
  SaveNow(*inv);
  auto rows = Stored();
  EXPECT_EQ(rows["consumables_1"], "0");
  EXPECT_EQ(rows["consumablesEquipped_1"], "0");
}

TEST_F(InventoryTest, WhatIsSavedComesBackOnTheNextLaunch) {
  auto* inv = Make();
  inv->wallet = 999999;
  ASSERT_TRUE(inv->PurchaseItem(*inv->consumables[2], 1));
  ASSERT_TRUE(inv->PurchaseItem(*inv->charms[3], 1));
  ASSERT_TRUE(inv->PurchaseItem(*inv->charms[3], 1));
  ASSERT_TRUE(inv->PurchaseItem(*inv->specials[4], 1));
  inv->equippedLapis = inv->consumables[2];
  inv->equippedCharm = inv->charms[3];
  inv->equippedSpecial = inv->specials[4];
  const int64_t wallet = inv->wallet;
  SaveNow(*inv);
  auto rows = Stored();
  // The charm, special and legendary slots are stored as an index into their own list, with -1 for
  // an empty slot. Reordering a list would make an existing save point at a different item.
  EXPECT_EQ(rows["charmEquipped"], "3");
  EXPECT_EQ(rows["specialEquipped"], "4");
  EXPECT_EQ(rows["legendaryEquipped"], "-1");

  auto* again = Make();
  EXPECT_EQ(again->wallet, wallet);
  EXPECT_EQ(again->consumables[2]->numHeld, 1);
  EXPECT_EQ(again->charms[3]->upgradeIndex, 2);
  // The loaded level's price is the next level's, not the first's.
  EXPECT_EQ(again->charms[3]->cost, again->charms[3]->upgradeCost[2]);
  EXPECT_TRUE(again->specials[4]->isPurchased);
  EXPECT_EQ(again->equippedLapis, again->consumables[2]);
  EXPECT_EQ(again->equippedCharm, again->charms[3]);
  EXPECT_EQ(again->equippedSpecial, again->specials[4]);
  EXPECT_EQ(again->equippedLegendary, again->nullNonConsumable);
  EXPECT_EQ(again->equippedSteel, again->nullConsumable);
  // Four purchases give three entries, because the second level of the same charm raises its
  // record and adds no new one.
  EXPECT_EQ(again->playerInventory.size(), 3u);
}

TEST_F(InventoryTest, StoredValuesThatDoNotFitLeaveSlotsEmptyAndTheWalletUnderItsCeiling) {
  // The values are stored before Make() because the manager loads them as it is built. A wallet of
  // 5000000 is cut to maxWallet and level 7 to the charm's top level, while an equipped mark for
  // an item that is not held or does not exist leaves the null record in the slot.
  auto& save = engine::Storage::Save();
  save.SetLong("wallet", 5000000);
  save.SetInt("consumables_0", 0);
  save.SetBool("consumablesEquipped_0", true);  // equipped but not held
  save.SetInt("charmEquipped", 2);              // a charm never bought
  save.SetInt("specialEquipped", 99);           // no such item
  save.SetInt("charms_1", 7);                   // above the top level
  auto* inv = Make();
  EXPECT_EQ(inv->wallet, inv->maxWallet);
  EXPECT_EQ(inv->equippedDragon, inv->nullConsumable);
  EXPECT_EQ(inv->equippedCharm, inv->nullUpgradable);
  EXPECT_EQ(inv->equippedSpecial, inv->nullNonConsumable);
  EXPECT_EQ(inv->charms[1]->upgradeIndex, inv->charms[1]->MaxLevel());
}

TEST_F(InventoryTest, AResetAndASaveLeaveEveryPlayerKeyAtItsDefault) {
  auto* inv = Make();
  inv->wallet = 999999;
  for (GameItem* item :
       std::initializer_list<GameItem*>{inv->consumables[0], inv->charms[0], inv->specials[0], inv->legendaries[0]})
    ASSERT_TRUE(inv->PurchaseItem(*item, 1));
  inv->equippedDragon = inv->consumables[0];
  inv->equippedCharm = inv->charms[0];
  // This first save puts non-default values in the store, so the save after the reset has to
  // overwrite them and not merely fill in absent keys.
  SaveNow(*inv);
  inv->ResetInventory();
  EXPECT_EQ(inv->charms[0]->cost, inv->charms[0]->upgradeCost[0]);
  EXPECT_TRUE(inv->playerInventory.empty());
  SaveNow(*inv);
  auto rows = Stored();
  int keys = 0;
  for (const auto& [key, value] : rows) {
    // The single-slot keys hold an index, whose default is -1. The consumablesEquipped_ keys also
    // contain "Equipped" but are flags for each item, stored as 0 when off.
    if (key.ends_with("Equipped") && !key.starts_with("consumables")) {
      EXPECT_EQ(value, "-1") << key;
    } else {
      EXPECT_EQ(value, "0") << key;
    }
    ++keys;
  }
  // The player record's 29 keys, all of them, and the statistics' 29: a save writes
  // every record the file does not hold yet.
  EXPECT_EQ(keys, 58);
}

}  // namespace
}  // namespace zanshin
