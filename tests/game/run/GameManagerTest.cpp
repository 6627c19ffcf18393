/*
 * Plays runs on the loaded game screen, stepping the engine frame by frame: the start signal, the
 * countdown and its cues, score and time pop-ups, streaks, charms, death and the hand-over to the
 * records. A test loads the screen through the fixture, often starts the run by clicking the
 * prompt, then sets the manager's fields or calls its methods and steps until the effect shows.
 * The manager belongs to the loaded screen, while the run and stats records outlive it, so the
 * loops that compare best scores reset those records in each pass. Many expected numbers rest on
 * frames of 1/60 s and on row 0 scoring at half value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/PrefStorage.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/effects/TransitionManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/items/InventoryManager.h"
#include "game/player/DestroyByEnemy.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/run/GameManager.h"
#include "game/run/RunHud.h"
#include "game/run/RunRules.h"
#include "game/scenes/GameScreen.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"
#include "game/world/Spawner.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

using engine::Color;
using engine::Time;

// The pointer gm belongs to the screen that is loaded now. Another scene load leaves it stale, so
// a test that changes scenes must fetch the manager again before using it.
struct GameManagerTest : testing::GameFixture {
  GameManager* gm = nullptr;

  void Load(bool tutorial = false) {
    gm = LoadGameScreen(tutorial);
    // A failed ASSERT in a helper returns from the helper only. The test body carries on, here
    // with gm still null.
    ASSERT_NE(gm, nullptr);
  }
  engine::Text* Countdown() { return gm->hud->timeRemainingText->GetComponent<engine::Text>(); }
  // Starts a run through the start prompt and steps into it.
  void StartRun() {
    // The first step starts the run without counting down, the second is a frame of play. A test
    // that needs an exact time therefore sets timeRemaining itself after this call.
    ASSERT_TRUE(engine::ClickObjectByName(engine, "StartGame"));
    Step(2);
    ASSERT_TRUE(GameManager::gameStarted);
  }
  // Counts every event logged under the name, whatever its op, so a "stop" adds to the total as
  // well as a play.
  int Sounds(const std::string& name) { return static_cast<int>(Events("sound", "name", name).size()); }
};

TEST_F(GameManagerTest, WaitsForTheStartSignal) {
  Load(false);
  Step(30);
  EXPECT_FALSE(GameManager::gameStarted);
  EXPECT_FALSE(gm->enemySpawner->isActive) << "spawners are off until the run starts";
  EXPECT_TRUE(Logged("Reset score stats"));
  EXPECT_EQ(Sounds("ambient"), 1);
}

TEST_F(GameManagerTest, StartPromptStartsTheRunOnTheNextFrame) {
  Load(true);
  Step(5);
  ASSERT_TRUE(engine::ClickObjectByName(engine, "StartGame"));
  // Signal and start are separate: the click raises isStarted at once, and the next frame acts on
  // it. Between the two gameStarted must still be false.
  EXPECT_TRUE(gm->isStarted);
  EXPECT_FALSE(GameManager::gameStarted);
  Step(1);
  EXPECT_TRUE(GameManager::gameStarted);
  EXPECT_EQ(engine.Find("StartGame"), nullptr) << "the prompt hides itself";
  ASSERT_TRUE(gm->player);
  EXPECT_EQ(gm->player->parent()->name, "PlayerObjectPool") << "the player comes from its pool";
  EXPECT_TRUE(gm->enemySpawner->isActive);
  EXPECT_TRUE(gm->TimeOrbSpawner->isActive);
  EXPECT_FLOAT_EQ(gm->timeRemaining, 99.0f) << "row 0 starts at 99 s; the start frame does not count down";
}

TEST_F(GameManagerTest, OpeningTransitionStartsTheRunOnlyWithoutTutorial) {
  for (bool tutorial : {false, true}) {
    Load(tutorial);
    // Fetched anew in each pass, as the load before it may have replaced the manager.
    TransitionManager* tm = Manager<TransitionManager>();
    // Shown first, with no wipe in use, the screen waits for the start prompt.
    StepSeconds(tm->closeDuration + 0.2);
    EXPECT_FALSE(GameManager::gameStarted) << "tutorial " << tutorial;
    // Reached through a wipe, its uncovering gives the start signal.
    tm->LoadScene("GameScreen", TransitionType::Circle);
    StepSeconds(tm->transitionDuration + 0.05);
    // The wipe has loaded the screen a second time, so the old gm is gone. The checks below must
    // look at the new screen's manager.
    gm = Manager<GameManager>();
    StepSeconds(tm->closeDuration + 0.2);
    EXPECT_EQ(GameManager::gameStarted, !tutorial) << "tutorial " << tutorial;
    EXPECT_EQ(gm->tutorialMenu->activeSelf(), tutorial);
  }
}

// One call of the colour rule. When changes is false the rule leaves the label's colour as it was,
// and the colour field of that row is not compared.
struct ColourCase {
  float remaining;
  bool flash;
  bool changes;
  Color colour;
};

TEST(CountdownColour, Rules) {
  const ColourCase cases[] = {
      {10.2f, false, true, Color::White()},
      {10.0f, false, true, Color::Yellow()},
      {9.5f, false, true, Color::Yellow()},
      {5.01f, false, true, Color::Yellow()},
      {4.3f, false, false, {}},
      {0.001f, false, false, {}},
      {0.0f, false, true, Color::Red()},
      {-0.5f, false, true, Color::Red()},
      {12.0f, true, true, Color::Green()},
      {0.0f, true, true, Color::Green()},
      {3.0f, true, false, {}},
  };
  for (const auto& c : cases) {
    // Blue is no row's expected colour, so a call that returns true without writing its result
    // fails the comparison below.
    Color out = Color::Blue();
    EXPECT_EQ(RunClock::CountdownColor(c.remaining, c.flash, out), c.changes) << c.remaining;
    if (c.changes) {
      EXPECT_EQ(out, c.colour) << c.remaining;
    }
  }
}

TEST_F(GameManagerTest, CountdownLabelAndCues) {
  Load(false);
  StartRun();
  // The extra 1/60 s is what the next frame takes off, so the label is drawn at 10.2. Seconds are
  // rounded up, which shows 11, and 10.2 is still above the yellow limit of 10.
  gm->timeRemaining = 10.2f + 1.0f / 60.0f;
  Step(1);
  EXPECT_EQ(Countdown()->text, "11");
  EXPECT_EQ(Countdown()->color, Color::White());
  gm->timeRemaining = 9.5f + 1.0f / 60.0f;
  Step(1);
  EXPECT_EQ(Countdown()->text, "10");
  EXPECT_EQ(Countdown()->color, Color::Yellow());
  // One frame later 5.88 is left, which still shows as 6, so no cue may have played. A further
  // second leaves 4.88, shown as 5, and that change plays the first cue.
  gm->timeRemaining = 5.9f;
  Step(1);
  EXPECT_EQ(Countdown()->text, "6");
  EXPECT_EQ(Sounds("timerCountdown"), 0);
  auto* pulse = gm->hud->timeRemainingText->GetComponent<engine::Animator>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_FALSE(pulse->GetBool("StreakLevelUp"));
  StepSeconds(1.0);
  EXPECT_EQ(Countdown()->text, "5");
  EXPECT_EQ(Sounds("timerCountdown"), 1) << "the cue plays when the shown value becomes 5";
  EXPECT_TRUE(pulse->GetBool("StreakLevelUp")) << "and the label's trigger fires";
  gm->timeRemaining = 4.3f;
  Step(1);
  EXPECT_EQ(Countdown()->color, Color::Yellow()) << "4.3 keeps the yellow";
  // About 4.28 s are left, so 4.4 s carries the clock through 4, 3, 2 and 1 and past zero. With
  // the cue already played for 5 that makes five, and the time left stops at exactly 0.
  StepSeconds(4.4);
  EXPECT_EQ(Sounds("timerCountdown"), 5) << "5, 4, 3, 2, 1 once each";
  EXPECT_EQ(Countdown()->text, "0");
  EXPECT_EQ(Countdown()->color, Color::Red());
  EXPECT_EQ(Sounds("timeOver"), 1);
  EXPECT_EQ(gm->timeRemaining, 0.0f);
  auto* death = gm->player->GetComponent<DestroyByEnemy>();
  EXPECT_TRUE(death->isPlayerDead);
  EXPECT_TRUE(GameManager::gameStarted) << "the death plays before the run stops";
  // Clip length over playback speed is how long the death plays. Only after it does the run stop
  // and the time scale drop to 0.
  StepSeconds(death->deathAnimation / death->deathAnimationSpeed + 0.1);
  EXPECT_FALSE(GameManager::gameStarted);
  EXPECT_EQ(gm->numPlayerDeaths, 1);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(GameManagerTest, GreenWhileABonusFlashes) {
  Load(false);
  StartRun();
  // The flag is set by hand, without a bonus, to test the colour alone. At 20 s the rule gives
  // green while it is up and white once it is down.
  gm->runClock.colorChangeFlag = true;
  gm->timeRemaining = 20.0f;
  Step(1);
  EXPECT_EQ(Countdown()->color, Color::Green());
  gm->runClock.colorChangeFlag = false;
  Step(1);
  EXPECT_EQ(Countdown()->color, Color::White());
}

TEST_F(GameManagerTest, TigerSenseHalvesTheCountdownAndSurvivalCountsShownSeconds) {
  Load(false);
  StartRun();
  float before = gm->timeRemaining;
  int64_t survived = gm->runClock.timeSurvived;
  gm->tigerSenseMult = 0.5f;
  StepSeconds(10.0);
  // Ten seconds at half rate take 5 s off the clock. The tolerance of 0.02 is just over one frame.
  EXPECT_NEAR(before - gm->timeRemaining, 5.0f, 0.02f);
  // Survival is counted in whole shown seconds, so depending on where the ten seconds begin the
  // count can be one off.
  EXPECT_NEAR(static_cast<double>(gm->runClock.timeSurvived - survived), 5.0, 1.0);
}

// While the ninja lies dead the best scores wait for the pop-ups still adding; giving
// up pays them at once (the results read the score next), and pays nothing twice.
TEST_F(GameManagerTest, BestScoreWaitsForPopUpsAndEndGameDoesNotRestart) {
  for (bool giveUp : {false, true}) {
    SCOPED_TRACE(giveUp ? "given up" : "lying dead");
    // Both records outlive the screen. Without this reset the second pass would start with the
    // best score of the first and could not show a new one.
    StatsData::Init();
    RunData::Instance()->bestScoreNoResurrect = 0;
    Load(false);
    // A best of 50 lies between one award and two: the first 50 only equals it, and the sum of 100
    // beats it.
    StatsData::Instance()->highestScore = 50;
    gm->runScore.highestScore = 50;
    StartRun();
    gm->StartUpdateScore(100);  // row 0: x0.5 -> 50, not a new best yet... add another
    gm->StartUpdateScore(100);
    EXPECT_EQ(gm->runScore.currNumScoreRoutines, 2);
    if (giveUp)
      gm->EndGame();
    else
      gm->OnPlayerKilled();
    EXPECT_EQ(gm->numPlayerDeaths, 1);
    Step(2);
    EXPECT_EQ(gm->runScore.isNewHighScore, giveUp) << "pop-ups still adding unless given up";
    EXPECT_EQ(gm->runScore.highestScore, giveUp ? 100 : 50);
    // Long enough for both pop-ups to finish, one after the other at about 1.25 s each. In the
    // pass that gave up, the score must still be 100 afterwards, which shows that the early
    // payment was not repeated.
    StepSeconds(3.0);
    EXPECT_EQ(gm->runScore.currNumScoreRoutines, 0);
    EXPECT_EQ(gm->runScore.score, 100);
    EXPECT_TRUE(gm->runScore.isNewHighScore);
    EXPECT_EQ(gm->runScore.highestScore, 100);
    EXPECT_EQ(RunData::Instance()->bestScoreNoResurrect, 100);
    EXPECT_EQ(StatsData::Instance()->highestScoreNoResurrection, 100);
    EXPECT_FALSE(GameManager::gameStarted) << "no new run starts before the scene change";
    EXPECT_EQ(gm->numPlayerDeaths, 1);
  }
}

// Awards made while a pop-up shows wait for it; when it ends they all go on together,
// so five quick awards land in two steps, not one after another.
TEST_F(GameManagerTest, QueuedAwardsLandTogetherAfterTheFirst) {
  Load(false);
  StartRun();
  gm->enemySpawner->isActive = false;  // nothing else scores
  gm->timeRemaining = 100.0f;
  std::vector<int> landings;  // frames at which the score moved
  int64_t last = gm->runScore.score;
  for (int f = 0; f < 400; ++f) {
    // Five awards, at frames 0, 12, 24, 36 and 48, all fall within the first pop-up. That one
    // takes 0.25 s + 1 s = 75 frames, and the four that waited then run side by side and land near
    // frame 150.
    if (f % 12 == 0 && f < 60) gm->StartUpdateScore(100);
    Step(1);
    if (gm->runScore.score != last) landings.push_back(f), last = gm->runScore.score;
  }
  ASSERT_EQ(landings.size(), 2u) << "the first, then the other four at once";
  EXPECT_NEAR(landings[0], 75, 3) << "a quarter-second fade and a second on screen";
  EXPECT_NEAR(landings[1], 150, 3);
  EXPECT_EQ(gm->runScore.currNumScoreRoutines, 0);
  // At row 0's factor of 0.5 each award is worth 50, so the five together give 250.
  EXPECT_EQ(gm->runScore.score, 5 * ScoreAward(100, gm->scoreMult, 1, 1));
}

// An award still showing when its host goes (the ring is destroyed at the death) is
// not lost: giving up pays it before the results read the run, rising again pays it
// to the life that earned it, and the best scores see it.
TEST_F(GameManagerTest, AnAwardInFlightIsPaidWhenTheRunIsGivenUpOrResumed) {
  for (bool giveUp : {true, false}) {
    SCOPED_TRACE(giveUp ? "given up" : "risen again");
    StatsData::Init();
    RunData::Instance()->bestScoreNoResurrect = 0;
    Load(false);
    StartRun();
    gm->enemySpawner->isActive = false;
    // This award lands within the two seconds and gives the life a score of 500 before the second
    // one is cut off.
    gm->StartUpdateScore(1000);
    StepSeconds(2.0);
    const int64_t landed = gm->runScore.score;
    ASSERT_GT(landed, 0);
    engine::SceneObject* host = engine.CreateObject("Host");
    struct Host : engine::Component {};
    // The routine runs on a separate object so that destroying that object stops it midway. Ten
    // frames are far fewer than the 75 a pop-up needs, so the 400 has not been added yet.
    host->AddComponent<Host>()->StartRoutine(gm->UpdateScore(400));
    Step(10);
    engine.Destroy(host);
    gm->OnPlayerKilled();
    Step(2);
    // The interrupted award is worth 200 at row 0, so 700 is due. Both ways out of the death must
    // reach the same sum.
    const int64_t due = landed + ScoreAward(400, gm->scoreMult, 1, 1);
    if (giveUp) {
      gm->EndGame();
      // An empty scene is enough: loading it takes the game screen down, and that is when the run
      // is written to RunData.
      engine.RegisterScene("Elsewhere", [] {});
      engine.LoadScene("Elsewhere");
      Step(1);
      EXPECT_EQ(RunData::Instance()->score, due);
      EXPECT_TRUE(RunData::Instance()->isNewHighScore);
    } else {
      gm->ResurrectGame();
      EXPECT_EQ(gm->runScore.score, due);
      // The total carries on after rising, but the score of a single life starts again from 0. The
      // finished life's 700 has to reach the best scores before that happens.
      EXPECT_EQ(gm->runScore.scoreNoResurrect, 0);
      EXPECT_EQ(gm->runScore.currNumScoreRoutines, 0);
    }
    EXPECT_EQ(RunData::Instance()->bestScoreNoResurrect, due);
    EXPECT_EQ(StatsData::Instance()->highestScoreNoResurrection, due);
  }
}

TEST_F(GameManagerTest, LeavingTheScreenHandsOverTheRun) {
  Load(false);
  StartRun();
  gm->runScore.currPerfectKillCount = 3;
  gm->runScore.currOkayKillCount = 2;
  gm->runScore.bestStreakCount = 7;
  gm->runScore.score = 1234;
  gm->runClock.timeSurvived = 42;
  // Raised beforehand so that the check below proves the hand-over clears it.
  RunData::Instance()->isDoubleCoinsButtonPressed = true;
  engine.RegisterScene("Elsewhere", [] {});
  engine.LoadScene("Elsewhere");
  Step(1);
  RunData* run = RunData::Instance();
  EXPECT_TRUE(Logged("Set score stats"));
  EXPECT_EQ(run->perfectKills, 3);
  EXPECT_EQ(run->okayKills, 2);
  EXPECT_EQ(run->bestStreak, 7);
  EXPECT_EQ(run->score, 1234);
  EXPECT_EQ(run->timeSurvived, 42);
  EXPECT_FALSE(run->isDoubleCoinsButtonPressed);
  EXPECT_GE(Events("sound", "name", "ambient").size(), 2u) << "ambient played, then stopped";
  EXPECT_EQ(Events("sound", "name", "ambient").back().value("op", ""), "stop");
}

TEST_F(GameManagerTest, ScorePopUpMultipliesAndQueues) {
  Load(false);
  StartRun();
  gm->scoreMult = 1.5f;
  gm->runScore.currStreakMult = 3;
  gm->StartUpdateScore(100);
  // Queued behind the gain. It shows only when the first pop-up has ended, so the two amounts
  // never share the label.
  gm->StartUpdateScore(-500);
  auto* pop = gm->hud->incScoreText.get();
  Step(2);
  // 100 x 1.5 x 3 = 450: the pop-up shows the amount after the multipliers, not the raw points.
  EXPECT_EQ(pop->text, "+ 450");
  EXPECT_EQ(gm->runScore.score, 0) << "points arrive when the pop-up ends";
  StepSeconds(1.3);
  EXPECT_EQ(gm->runScore.score, 450);
  Step(2);
  EXPECT_EQ(pop->text, "- 500");
  StepSeconds(1.3);
  EXPECT_EQ(gm->runScore.score, -50) << "penalties are never multiplied";
  EXPECT_EQ(gm->runScore.scoreNoResurrect, -50);
}

TEST_F(GameManagerTest, TimePopUpHoldsTheCountdown) {
  Load(false);
  StartRun();
  gm->timeRemaining = 30.0f;
  gm->StartUpdateTime(3);
  gm->StartUpdateTime(2);
  // Each pop-up holds the countdown while it fades in or waits its turn, so with two
  // of them the countdown even creeps up during the first fade-in.
  StepSeconds(0.2);
  // The clock loses one second per second and each of the two pop-ups gives one back. The net gain
  // is 0.2 s in 0.2 s.
  EXPECT_NEAR(gm->timeRemaining, 30.2f, 0.05f);
  StepSeconds(0.1);
  EXPECT_TRUE(gm->runClock.colorChangeFlag);
  // The fade ends at 0.25 s with 30.25 on the clock, and then the 3 s are added. From here the
  // waiting pop-up alone cancels the countdown, so the value stands still.
  EXPECT_NEAR(gm->timeRemaining, 33.25f, 0.05f);
  StepSeconds(0.9);
  EXPECT_NEAR(gm->timeRemaining, 33.25f, 0.05f) << "held by the waiting second bonus";
  StepSeconds(1.7);  // the second fades in (held), adds 2, waits 1 s, then 0.4 s of countdown
  EXPECT_FALSE(gm->runClock.colorChangeFlag);
  EXPECT_EQ(gm->hud->incTimeText->text, " ");
  // 2.9 s have passed in all. The second fade ended at 1.5 s and added its 2 s, and the clock has
  // run freely for the 1.4 s since: 33.25 + 2 - 1.4 = 33.85.
  EXPECT_NEAR(gm->timeRemaining, 33.25f + 2.0f - 1.4f, 0.05f);
}

// The kill numbers follow from the bar. Without the foot 3 kills at 0.4 fill it, then it restarts
// at 0.1 and takes 5 at 0.2 (kills 8 and 13), then 6 at about 0.154 (19 and 25). With the foot the
// levels take 2, 4, 4, 5 and 5 kills.
struct StreakCase {
  bool rabbitsFoot;
  std::vector<int> levelUpAt;  // kill numbers that raise the multiplier to 2..6
};

TEST_F(GameManagerTest, StreakLevels) {
  Load(false);
  for (const StreakCase& c : {StreakCase{false, {3, 8, 13, 19, 25}}, StreakCase{true, {2, 6, 10, 15, 20}}}) {
    gm->isRabbitsFootEquipped = c.rabbitsFoot;
    gm->ResetStreak();
    std::vector<int> ups;
    int mult = 1;
    // Thirty kills go past the last threshold in both rows, so a multiplier that rose above 6
    // would show up as an extra entry in ups.
    for (int kill = 1; kill <= 30; ++kill) {
      gm->IncrementStreak();
      if (gm->runScore.currStreakMult != mult) {
        ups.push_back(kill);
        mult = gm->runScore.currStreakMult;
      }
    }
    EXPECT_EQ(ups, c.levelUpAt) << "rabbit's foot " << c.rabbitsFoot;
    EXPECT_EQ(gm->runScore.currStreakMult, 6);
    EXPECT_EQ(gm->hud->streakFill->fillAmount, 1.0f) << "the top level holds a full bar";
    EXPECT_EQ(gm->hud->streakText->GetComponent<engine::Text>()->text, "6");
    EXPECT_TRUE(gm->hud->streakText->GetComponent<engine::Animator>()->GetBool("StreakLevelUp"));
  }
  // The best streak is a maximum: the reset between the rows cleared the current streak but not
  // this.
  EXPECT_EQ(gm->runScore.bestStreakCount, 30);
  gm->ResetStreak();
  EXPECT_EQ(gm->runScore.currStreakMult, 1);
  EXPECT_EQ(gm->hud->streakFill->fillAmount, 0.0f);
  EXPECT_EQ(gm->hud->streakFill->color, Color::Red());
}

TEST_F(GameManagerTest, KillCountersFeedTheSpawnerExceptDisgrace) {
  Load(false);
  gm->IncPerfectKill();
  gm->IncGreatKill();
  gm->IncOkayKill();
  gm->IncAwfulKill();
  gm->IncDisgracefulKill();
  // Five kills were reported but the spawner counts four. The disgraceful one raises its own
  // counter only.
  EXPECT_EQ(gm->enemySpawner->currEnemyCounter, 4);
  EXPECT_EQ(gm->runScore.currDisgracefulKillCount, 1);
}

TEST(FormatTime, MinutesSecondsMilliseconds) {
  // 65.25 s is 1 min, 5 s and 250 ms. The fraction .25 is exact in a float, so the milliseconds
  // come out without a rounding error.
  EXPECT_EQ(RunClock::FormatTime(65.25f), "01:05:250");
  EXPECT_EQ(RunClock::FormatTime(0.0f), "00:00:000");
}

}  // namespace
}  // namespace zanshin

namespace zanshin {
namespace {

TEST_F(GameManagerTest, ADamagedSaveIsSetAsideAndTheGameStarts) {
  {
    // The inner block closes the stream, which flushes the bytes to disk before the game opens the
    // file.
    std::ofstream junk(dir.path() / "save.db", std::ios::binary);
    junk << std::string(4096, '\x5a');
  }
  // Drops the store that is already open, so that the next access has to open the overwritten
  // file.
  engine::Storage::Close();
  Load(false);
  StartRun();
  Step(30);
  EXPECT_TRUE(GameManager::gameStarted);
  bool backup = false;
  // Only the start of the name is compared, because what follows the prefix is not fixed here.
  // Calling rfind with position 0 tests for a prefix without searching further.
  for (auto& entry : std::filesystem::directory_iterator(dir.path()))
    backup |= entry.path().filename().string().rfind("save.db.damaged-", 0) == 0;
  EXPECT_TRUE(backup) << "the damaged file is kept beside the fresh store";
  // Pausing the application makes the game save, which is what creates the new file.
  engine.SendApplicationPause(true);
  EXPECT_TRUE(engine::Storage::Save().SaveFileExists()) << "the next save writes a fresh store";
  EXPECT_EQ(engine::Storage::Save().GetLong("highestScore"), 0);
}

}  // namespace
}  // namespace zanshin

namespace zanshin {
namespace {

// The equipped charm reaches the run: the Komainu multiplies every kill's points, any
// other charm leaves them alone (row 0 scores at x0.5, so 100 points are 50 plain).
TEST_F(GameManagerTest, TheEquippedCharmMultipliesThePoints) {
  // The level is the charm's upgrade index, not its factor: Komainu at index 2 triples the points,
  // 100 x 0.5 x 3 = 150. ManekiNeko at index 4 shows that a high level alone changes nothing.
  struct Row {
    CharmType charm;
    int32_t level;
    int64_t points;
  } rows[] = {{CharmType::Null, 0, 50}, {CharmType::Komainu, 2, 150}, {CharmType::ManekiNeko, 4, 50}};
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.charm));
    Load(false);
    auto* inventory = Manager<InventoryManager>();
    ASSERT_NE(inventory, nullptr);
    // Begins each row with no charm equipped, so a type not found in the list leaves it that way
    // instead of keeping an earlier choice.
    inventory->equippedCharm = inventory->nullUpgradable;
    for (Upgradable* c : inventory->charms)
      if (c->charmType == r.charm) {
        c->upgradeIndex = r.level;
        inventory->equippedCharm = c;
      }
    StartRun();
    gm->runScore.score = 0;
    gm->StartUpdateScore(100);
    StepSeconds(3.0);
    EXPECT_EQ(gm->runScore.score, r.points);
    inventory->equippedCharm = inventory->nullUpgradable;
  }
}

}  // namespace
}  // namespace zanshin
