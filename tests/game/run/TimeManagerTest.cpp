/*
 * Checks how the game's time scale fades to a target, by starting fades and stepping frames until
 * their routines end. A fade from 0 is first raised to 0.1, waits while the pause menu is open,
 * and sets the target exactly once it is within 0.01. If its time runs out first, it stops short
 * of the target.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/run/PauseMenu.h"
#include "game/run/TimeManager.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

using engine::Time;

struct TimeManagerTest : testing::GameFixture {
  TimeManager* tm = engine.CreateObject("GameManager")->AddComponent<TimeManager>();
  // The pause flag is static and would otherwise carry over into the next test.
  ~TimeManagerTest() override { GameStatics::Reset(); }
};

TEST_F(TimeManagerTest, FromAStandstillStartsAtATenthAndReachesTheTarget) {
  Time::SetTimeScale(0.0f);
  tm->ManipulateTime(1.2f, 1.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f) << "the first step (t = 0) changes nothing beyond the kick";
  float last = Time::timeScale();
  bool monotonic = true;
  // The limit of 600 frames makes a fade that never arrives fail the check below instead of
  // hanging the test.
  for (int i = 0; i < 600 && Time::timeScale() != 1.2f; ++i) {
    Step(1);
    monotonic &= Time::timeScale() >= last;
    last = Time::timeScale();
  }
  EXPECT_EQ(Time::timeScale(), 1.2f) << "set exactly once within 0.01";
  EXPECT_TRUE(monotonic);
  EXPECT_EQ(tm->runningRoutineCount(), 0);
}

TEST_F(TimeManagerTest, AlreadyCloseSetsAtOnce) {
  Time::SetTimeScale(1.005f);
  tm->ManipulateTime(1.0f, 5.0f);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(tm->runningRoutineCount(), 0);
}

TEST_F(TimeManagerTest, WaitsWhilePausedThenWarns) {
  Time::SetTimeScale(0.0f);
  PauseMenu::isPaused = true;
  tm->ManipulateTime(1.0f, 0.5f);
  Step(30);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f) << "no change while the pause menu is open";
  PauseMenu::isPaused = false;
  Step(1);
  EXPECT_TRUE(Logged("Resuming unPaused - Time.timeScale = 0.1"));
  Step(600);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TimeManagerTest, FadeEndsShortWhenItsClockRunsOutFirst) {
  Time::SetTimeScale(1.0f);
  tm->ManipulateTime(0.25f, 0.02f);  // shorter than a frame: t passes 1 in two steps
  Step(5);
  EXPECT_EQ(tm->runningRoutineCount(), 0);
  // One frame is 0.833 of the 0.02 s fade, so the scale becomes 1 - 0.75 x 0.833 = 0.375. The next
  // step is past 1 and ends the fade without writing the target.
  EXPECT_NEAR(Time::timeScale(), 0.375f, 1e-4f) << "left where the last step put it";
}

TEST_F(TimeManagerTest, ParallelFadesLastOneDecides) {
  Time::SetTimeScale(1.0f);
  tm->ManipulateTime(0.25f, 1.0f);
  tm->ManipulateTime(2.0f, 3.0f);
  Step(900);
  EXPECT_EQ(tm->runningRoutineCount(), 0);
  EXPECT_EQ(Time::timeScale(), 2.0f);
}

}  // namespace
}  // namespace zanshin
