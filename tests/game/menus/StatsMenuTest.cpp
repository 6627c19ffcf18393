// The statistics counters and page: saturation, the dodge pairs, the labels and
// their format, the reset, and scrolling only while the page is in view.
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menus/StatsMenu.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/util/Manager.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

// Checks the path from a counter to its label: static StatsMenu methods raise fields of the one
// StatsData instance, and a StatsMenu object formats those fields into Text labels. The counter
// tests need no menu object, while the page tests build one and link its labels by hand. Fields
// and labels are named through member pointers, so one table row can tie a method or label to its
// field. This limit is the value at which counters must stop.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

class StatsMenuTest : public testing::GameFixture {
 protected:
  // The statistics live in a static instance, so they are started afresh before each test and
  // cleared after it, together with the run record that the page's reset also changes.
  void SetUp() override { StatsData::Init(); }
  void TearDown() override {
    StatsData::Init();
    RunData::Init();
  }
  StatsData& stats() { return *StatsData::Instance(); }
};

TEST_F(StatsMenuTest, EachCounterRaisesItsFieldAndStopsAtTheLargestValue) {
  struct Case {
    const char* name;
    void (*inc)();
    int64_t StatsData::*field;
  };
  const Case cases[] = {
      {"IncSpinEnemiesKilled", &StatsMenu::IncSpinEnemiesKilled, &StatsData::spinningEnemiesKilled},
      {"IncWalkingEnemiesKilled", &StatsMenu::IncWalkingEnemiesKilled, &StatsData::walkingEnemiesKilled},
      {"IncDualStrikingEnemiesKilled", &StatsMenu::IncDualStrikingEnemiesKilled, &StatsData::dualStrikingEnemiesKilled},
      {"IncRunningEnemiesKilled", &StatsMenu::IncRunningEnemiesKilled, &StatsData::runningEnemiesKilled},
      {"IncJumpingEnemiesDodged", &StatsMenu::IncJumpingEnemiesDodged, &StatsData::fatalJumpingEnemiesDodged},
      {"IncChargingEnemiesDodged", &StatsMenu::IncChargingEnemiesDodged, &StatsData::fatalChargingEnemiesDodged},
      {"IncCivilliansSaved", &StatsMenu::IncCivilliansSaved, &StatsData::innocentsSaved},
      {"IncTimeOrbsCollected", &StatsMenu::IncTimeOrbsCollected, &StatsData::timeOrbsCollected},
      {"IncAttackMisses", &StatsMenu::IncAttackMisses, &StatsData::attackMisses},
      {"IncResurrections", &StatsMenu::IncResurrections, &StatsData::resurrections},
      {"IncDeaths", &StatsMenu::IncDeaths, &StatsData::deaths},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from zero in every case makes the sum below count this one call alone.
    StatsData::Init();
    c.inc();
    EXPECT_EQ(stats().*c.field, 1);
    // Only the counter's own field moves (the dodge pairs aside).
    int64_t moved = 0;
    // Adding up all listed fields catches a counter that also raises a field it shouldn't. The sum
    // is 1 for a plain counter and 2 for a dodge, which raises its own field and the shared total.
    for (const auto& f : StatsData::Fields()) moved += stats().*f.member;
    EXPECT_EQ(
        moved,
        c.field == &StatsData::fatalJumpingEnemiesDodged || c.field == &StatsData::fatalChargingEnemiesDodged ? 2 : 1);
    // One below the limit, so the first call must still count and the second must change nothing.
    // A plain increment at the limit would overflow a signed integer, which is undefined in C++.
    stats().*c.field = kMax - 1;
    c.inc();
    EXPECT_EQ(stats().*c.field, kMax);
    c.inc();
    EXPECT_EQ(stats().*c.field, kMax) << "a full counter stays full";
  }
}

TEST_F(StatsMenuTest, ADodgeRaisesTheTotalOnlyWhenItsOwnCounterMoved) {
  StatsMenu::IncJumpingEnemiesDodged();
  StatsMenu::IncChargingEnemiesDodged();
  EXPECT_EQ(stats().fatalJumpingEnemiesDodged, 1);
  EXPECT_EQ(stats().fatalChargingEnemiesDodged, 1);
  EXPECT_EQ(stats().fatalAttacksDodged, 2);

  // The total follows the dodge's own counter: when that one is full and can't move, the total
  // stays at 2 although it has room.
  stats().fatalJumpingEnemiesDodged = kMax;
  StatsMenu::IncJumpingEnemiesDodged();
  EXPECT_EQ(stats().fatalAttacksDodged, 2) << "a full own counter leaves the total alone";

  // The other way round, a full total doesn't hold back the dodge's own counter, which still goes
  // from 1 to 2.
  stats().fatalAttacksDodged = kMax;
  StatsMenu::IncChargingEnemiesDodged();
  EXPECT_EQ(stats().fatalChargingEnemiesDodged, 2);
  EXPECT_EQ(stats().fatalAttacksDodged, kMax);
}

TEST_F(StatsMenuTest, TheLongestRunIsShownInHoursMinutesAndSeconds) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // 7384 is 2 x 3600 + 3 x 60 + 4. Hours are the largest unit and don't roll over into days, so
  // 36,000,000 seconds show as 10,000 hours, with the separator.
  const Case cases[] = {{0, "0 hr  0 min  0 sec"},    {59, "0 hr  0 min  59 sec"},
                        {60, "0 hr  1 min  0 sec"},   {3599, "0 hr  59 min  59 sec"},
                        {7384, "2 hr  3 min  4 sec"}, {36'000'000, "10,000 hr  0 min  0 sec"}};
  for (const Case& c : cases) EXPECT_EQ(StatsMenu::FormatTimeSurvived(c.seconds), c.text) << c.seconds;
}

TEST_F(StatsMenuTest, ThePageShowsEveryFieldOnItsOwnLabelAndTheResetShowsZeros) {
  // Labels whose names differ from their fields are the ones easy to cross.
  struct Case {
    engine::Ref<engine::Text> StatsMenu::*label;
    int64_t StatsData::*field;
    // The values differ from row to row, so a label linked to another row's field shows the wrong
    // number.
    int64_t value;
    const char* text;
  };
  const Case cases[] = {
      {&StatsMenu::highestScore, &StatsData::highestScore, 1234567, "1,234,567"},
      {&StatsMenu::highestScoreNoRessurect, &StatsData::highestScoreNoResurrection, 2, "2"},
      {&StatsMenu::coinsCollected, &StatsData::coinsEarned, 3000, "3,000"},
      {&StatsMenu::ressurections, &StatsData::resurrections, 4, "4"},
      {&StatsMenu::lapisLazuliPlatesBroken, &StatsData::lapisPlatesBroken, 5, "5"},
      {&StatsMenu::statuesUsed, &StatsData::statuesUsed, 6, "6"},
      {&StatsMenu::dragonTeardropsUsed, &StatsData::dragonTeardropsUsed, 7, "7"},
      {&StatsMenu::spinKilled, &StatsData::spinningEnemiesKilled, 8, "8"},
      {&StatsMenu::walkingKilled, &StatsData::walkingEnemiesKilled, 9, "9"},
      {&StatsMenu::dualStrkingKilled, &StatsData::dualStrikingEnemiesKilled, 10, "10"},
      {&StatsMenu::runningKilled, &StatsData::runningEnemiesKilled, 11, "11"},
      {&StatsMenu::jumpingDodged, &StatsData::fatalJumpingEnemiesDodged, 12, "12"},
      {&StatsMenu::chargingDodged, &StatsData::fatalChargingEnemiesDodged, 13, "13"},
      {&StatsMenu::innocentsSaved, &StatsData::innocentsSaved, kMax, "9,223,372,036,854,775,807"},
  };
  StatsMenu* menu;
  engine::Text* timeLabel;
  {
    // Labels and statistics are set while the scope is open, and no frame is stepped before the
    // checks, so the page must have filled its labels by the time the scope closes. Both pointers
    // are declared outside because the checks need them afterwards.
    engine::Engine::BuildScope scope(engine);
    menu = engine.CreateObject("StatsMenu")->AddComponent<StatsMenu>();
    for (const Case& c : cases)
      menu->*c.label = engine.CreateObject("label")->AddComponent<engine::Text>()->ref<engine::Text>();
    timeLabel = engine.CreateObject("time")->AddComponent<engine::Text>();
    menu->longestTimeSurvivied = timeLabel->ref<engine::Text>();
    for (const Case& c : cases) stats().*c.field = c.value;
    stats().longestTimeSurvived = 7384;
  }
  EXPECT_EQ(Manager<StatsMenu>(), menu);
  for (const Case& c : cases) EXPECT_EQ((menu->*c.label)->text, c.text) << c.text;
  EXPECT_EQ(timeLabel->text, "2 hr  3 min  4 sec");

  // Given a value other than zero first, so that the check at the end can tell a reset from a
  // field that was never set.
  RunData::Instance()->bestStreak = 9;
  // The labels are read right after this call, so the reset has to redraw them itself and not
  // leave it to a later frame.
  menu->ResetStats();
  for (const Case& c : cases) EXPECT_EQ((menu->*c.label)->text, "0");
  EXPECT_EQ(timeLabel->text, "0 hr  0 min  0 sec");
  EXPECT_EQ(RunData::Instance()->bestStreak, 0) << "the run record is reset too";
}

TEST_F(StatsMenuTest, ThePageScrollsOnlyWhileItIsInView) {
  auto* holder = engine.CreateObject("PanelHolder");
  auto* scroll = engine.CreateObject("ScrollView")->AddComponent<engine::ScrollRect>();
  auto* menu = engine.CreateObject("StatsMenu")->AddComponent<StatsMenu>();
  menu->panelHolder = holder->ref();
  menu->scrollView = scroll->ref<engine::ScrollRect>();
  // The page counts as in view strictly between -2700 and -2500: both limits are out, and one unit
  // inside either is in. The order switches scrolling on, off and on again, so a flag that is set
  // but never cleared fails.
  for (auto [x, scrolls] : {std::pair{-2600.0f, true},
                            {-2500.0f, false},
                            {-2700.0f, false},
                            {0.0f, false},
                            {-2501.0f, true},
                            {-2699.0f, true}}) {
    holder->transform.localPosition.x = x;
    // The position is looked at once a frame, so the new x has no effect until a frame has run.
    Step(1);
    EXPECT_EQ(scroll->vertical, scrolls) << "x = " << x;
  }
}

}  // namespace
}  // namespace zanshin
