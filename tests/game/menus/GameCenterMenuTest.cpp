// The leaderboard page's medals: which of the ten pictures each rank earns.
#include <gtest/gtest.h>

#include <climits>

#include "game/menus/GameCenterMenu.h"

namespace zanshin {
namespace {

TEST(GameCenterMenu, EachRankEarnsTheMedalOfTheFirstBoundItIsWithin) {
  struct Case {
    int32_t rank;
    int tier;
  };
  const Case cases[] = {
      {1, 1},     {2, 2},      {3, 2},          {4, 3},   {10, 3},   {11, 4},        {50, 4},   {51, 5},
      {100, 5},   {101, 6},    {500, 6},        {501, 7}, {1000, 7}, {1001, 8},      {5000, 8}, {5001, 9},
      {10000, 9}, {10001, 10}, {INT32_MAX, 10}, {0, 2},   {-1, 2},   {INT32_MIN, 2},  // nothing loaded yet, or a bad
                                                                                      // rank
  };
  for (const Case& c : cases) EXPECT_EQ(GameCenterMenu::RankTier(c.rank), c.tier) << c.rank;

  GameCenterMenu menu;
  for (int i = 0; i < 10; ++i) menu.tierRank[i] = "tier" + std::to_string(i + 1);
  engine::Image img;
  menu.SetupRankIcon(4, img);
  EXPECT_EQ(img.sprite, "tier3");
}

}  // namespace
}  // namespace zanshin
