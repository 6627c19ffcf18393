// The statistics counters and page: saturation, the dodge pairs, the labels and
// their format, the reset, and scrolling only while the page is in view.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menus/StatsMenu.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/util/Manager.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

// Checks the statistics in two stages: static counters that write to the shared StatsData record,
// and the page that turns the record into text. The counters need no page object, so their tests
// look at the record alone. The page pairs its labels with StatsData::Fields() by index and fills
// them when it is set up and again on a reset. This constant is the ceiling at which a counter
// must stop, since adding one more would overflow a signed integer.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// The records outlive a single test, so statistics start fresh before each one and both records
// are initialised afterwards; the page's reset reaches the run record too.
class StatsMenuTest : public testing::GameFixture {
 protected:
  void SetUp() override { StatsData::Init(); }
  void TearDown() override {
    StatsData::Init();
    RunData::Init();
  }
  // Asks for the instance on each call instead of keeping a reference, so it stays right across
  // the Init calls made inside a test.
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
    // Starts each counter from an empty record, so the sum below holds nothing but this counter's
    // effect.
    StatsData::Init();
    c.inc();
    EXPECT_EQ(stats().*c.field, 1);
    // Only the counter's own field moves (the dodge pairs aside).
    int64_t moved = 0;
    // Adding up all the fields catches a counter that also raises a field it should not, which the
    // check on its own field would miss. A dodge gives 2, one for its own counter and one for the
    // shared total; the others give 1.
    for (const auto& f : StatsData::Fields()) moved += stats().*f.member;
    EXPECT_EQ(
        moved,
        c.field == &StatsData::fatalJumpingEnemiesDodged || c.field == &StatsData::fatalChargingEnemiesDodged ? 2 : 1);
    // One below the ceiling, so the next call must still count and the one after it must change
    // nothing.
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

  // With the jump counter full, the call adds nothing to it, so the total must stay at 2 rather
  // than become 3.
  stats().fatalJumpingEnemiesDodged = kMax;
  StatsMenu::IncJumpingEnemiesDodged();
  EXPECT_EQ(stats().fatalAttacksDodged, 2) << "a full own counter leaves the total alone";

  // The reverse case: a full total must not hold back the charge counter, which goes from 1 to 2.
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
  // Hours are the largest unit and never roll over into days: 36,000,000 / 3600 is 10,000 hours,
  // shown with a separator. 7384 splits into 2 x 3600 + 3 x 60 + 4. Zero parts are still shown,
  // and no part is padded.
  const Case cases[] = {{0, "0 hr  0 min  0 sec"},    {59, "0 hr  0 min  59 sec"},
                        {60, "0 hr  1 min  0 sec"},   {3599, "0 hr  59 min  59 sec"},
                        {7384, "2 hr  3 min  4 sec"}, {36'000'000, "10,000 hr  0 min  0 sec"}};
  for (const Case& c : cases) EXPECT_EQ(StatsMenu::FormatTimeSurvived(c.seconds), c.text) << c.seconds;
}

TEST_F(StatsMenuTest, ThePageShowsEveryFieldOnItsOwnLabelAndTheResetShowsZeros) {
  // Rows whose captions differ from their fields are the ones easy to cross.
  struct Case {
    const char* caption;
    int64_t StatsData::*field;
    int64_t value;
    const char* text;
  };
  // Every value is different, so two crossed rows cannot both pass. The largest one also needs all
  // 19 digits, which a detour through a double would round.
  const Case cases[] = {
      {"Highest score", &StatsData::highestScore, 1234567, "1,234,567"},
      {"Highest score without resurrecting", &StatsData::highestScoreNoResurrection, 2, "2"},
      {"Coins earned", &StatsData::coinsEarned, 3000, "3,000"},
      {"Resurrections", &StatsData::resurrections, 4, "4"},
      {"Lapis lazuli plates broken", &StatsData::lapisPlatesBroken, 5, "5"},
      {"Statues used", &StatsData::statuesUsed, 6, "6"},
      {"Dragon teardrops used", &StatsData::dragonTeardropsUsed, 7, "7"},
      {"Spinners killed", &StatsData::spinningEnemiesKilled, 8, "8"},
      {"Walkers killed", &StatsData::walkingEnemiesKilled, 9, "9"},
      {"Double strikers killed", &StatsData::dualStrikingEnemiesKilled, 10, "10"},
      {"Runners killed", &StatsData::runningEnemiesKilled, 11, "11"},
      {"Jump attacks dodged", &StatsData::fatalJumpingEnemiesDodged, 12, "12"},
      {"Charges dodged", &StatsData::fatalChargingEnemiesDodged, 13, "13"},
      {"Innocents saved", &StatsData::innocentsSaved, kMax, "9,223,372,036,854,775,807"},
  };
  // The label showing `caption`'s row.
  auto labelOf = [](StatsMenu& m, const char* caption) -> engine::Text* {
    // Finds the row by caption and uses its index in valueTexts, which therefore needs one entry
    // per field. A caption that matches no field gives null, hence the assertions before the
    // labels are read.
    const auto fields = StatsData::Fields();
    for (size_t i = 0; i < fields.size(); ++i)
      if (std::string(fields[i].label) == caption) return m.valueTexts[i].get();
    return nullptr;
  };
  StatsMenu* menu;
  {
    engine::Engine::BuildScope scope(engine);
    menu = engine.CreateObject("StatsMenu")->AddComponent<StatsMenu>();
    for (size_t i = 0; i < StatsData::Fields().size(); ++i)
      menu->valueTexts.push_back(engine.CreateObject("label")->AddComponent<engine::Text>()->ref<engine::Text>());
    // Written while the build scope is still open, because the page copies the record into its
    // labels at set-up; later changes would not be on them.
    for (const Case& c : cases) stats().*c.field = c.value;
    stats().longestTimeSurvived = 7384;
  }
  engine::Text* timeLabel = labelOf(*menu, "Longest time survived");
  ASSERT_NE(timeLabel, nullptr);
  // ValueText looks a label up by the field's key, where labelOf goes by caption; both must arrive
  // at the same label.
  EXPECT_EQ(menu->ValueText("longestTimeSurvived"), timeLabel);
  EXPECT_EQ(Manager<StatsMenu>(), menu);
  for (const Case& c : cases) {
    engine::Text* label = labelOf(*menu, c.caption);
    ASSERT_NE(label, nullptr) << c.caption;
    EXPECT_EQ(label->text, c.text) << c.caption;
  }
  EXPECT_EQ(timeLabel->text, "2 hr  3 min  4 sec");

  RunData::Instance()->bestStreak = 9;
  menu->ResetStats();
  // The labels are read again without another set-up, so ResetStats itself must refresh them as
  // well as clear the record.
  for (const Case& c : cases) EXPECT_EQ(labelOf(*menu, c.caption)->text, "0");
  EXPECT_EQ(timeLabel->text, "0 hr  0 min  0 sec");
  EXPECT_EQ(RunData::Instance()->bestStreak, 0) << "the run record is reset too";
}

TEST_F(StatsMenuTest, ThePageScrollsOnlyWhileItIsInView) {
  auto* holder = engine.CreateObject("PanelHolder");
  auto* scroll = engine.CreateObject("ScrollView")->AddComponent<engine::ScrollRect>();
  auto* menu = engine.CreateObject("StatsMenu")->AddComponent<StatsMenu>();
  menu->panelHolder = holder->ref();
  menu->scrollView = scroll->ref<engine::ScrollRect>();
  // The page is in view strictly between -2700 and -2500: both bounds are out, while -2501 and
  // -2699 are in. The order switches scrolling on, off and on again, so a flag that is set once
  // and never updated would fail.
  for (auto [x, scrolls] : {std::pair{-2600.0f, true},
                            {-2500.0f, false},
                            {-2700.0f, false},
                            {0.0f, false},
                            {-2501.0f, true},
                            {-2699.0f, true}}) {
    holder->transform.localPosition.x = x;
    // The flag follows the holder's position when the page runs its frame, so a step must come
    // between the move and the check.
    Step(1);
    EXPECT_EQ(scroll->vertical, scrolls) << "x = " << x;
  }
}

}  // namespace
}  // namespace zanshin
