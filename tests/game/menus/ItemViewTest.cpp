// The rows' small helpers: descriptions broken into lines, and the names their buttons
// go by.
#include <gtest/gtest.h>

#include "game/items/Item.h"
#include "game/menus/ItemView.h"

namespace zanshin {
namespace {

// Feeds tables of input and expected text to WrapLines and ItemView::ButtonName and compares whole
// strings, so a stray space or line break fails its case.
TEST(ItemViewTest, TextsBreakAtSpacesWithinTheirLineLength) {
  struct Case {
    const char* text;
    int length;
    const char* lines;
  } const cases[] = {
      {"", 10, ""},
      {"one two three", 13, "one two three"},
      {"one two three", 7, "one two\nthree"},
      {"one  two\nthree ", 40, "one two three"},
      {"a verylongword b", 4, "a\nverylongword\nb"},
  };
  // Repeated spaces and an existing line break count as one separator, and trailing space is
  // dropped. A word over the limit stays whole on its own line, as verylongword does at length 4.
  for (const Case& c : cases) EXPECT_EQ(WrapLines(c.text, c.length), c.lines) << c.text;
}

TEST(ItemViewTest, ButtonsAreNamedAfterTheirItemAsOneWord) {
  struct Case {
    const char* displayName;
    const char* name;
  } const cases[] = {
      {"Dragon's Teardrop", "DragonsTeardropEquipButton"},
      {"Fish-Eyed Monocular", "FishEyedMonocularEquipButton"},
      {"Undying Light of Amaterasu", "UndyingLightOfAmaterasuEquipButton"},
      {"", "EquipButton"},
  };
  for (const Case& c : cases) {
    Consumable item;
    item.displayName = c.displayName;
    // Apostrophes, hyphens and spaces drop out and each word begins with a capital, so "of"
    // becomes "Of"; an empty name leaves just the suffix.
    EXPECT_EQ(ItemView::ButtonName(item, "EquipButton"), c.name);
  }
}

}  // namespace
}  // namespace zanshin
