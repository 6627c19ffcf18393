/*
 * Drives the enemy spawner through a loaded world and checks when it releases, what it releases
 * and how its lists change. A test loads a level first and then alters the spawner's fields,
 * because the level's own setup would otherwise stand. Timing tests step the clock and read
 * releases and cues back from the recorded log and sound events, which pile up over a test, so
 * later checks compare with an earlier count. The table tests skip the waiting: they call the
 * spawner directly or feed it kills, then read its fields.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/Enemy.h"
#include "support/Kinds.h"
#include "support/WorldFixture.h"

namespace zanshin {
namespace {

struct EnemySpawnerTest : testing::WorldFixture {
  // Only `names` are released from tier 1 on.
  void OnlyRelease(std::vector<std::string> names) {
    // Only the first list is replaced and the later tiers keep theirs, so a counted kill can move
    // a run on to other kinds. The list holds addresses, so the templates must outlive the run.
    spawner->tiers[0].clear();
    for (auto& n : names) spawner->tiers[0].push_back(&EnemyTemplate(n));
    // The releases at their own pace: no opening rush bringing the first to the ninja.
    spawner->entryRushSpeed = 0.0f;
  }
};

TEST_F(EnemySpawnerTest, FirstReleaseAfterStartDelayWithTheCueOneSecondBefore) {
  Load(1);
  OnlyRelease({"Assassin_Walk"});
  double start = engine::Time::time();
  StepSeconds(12);
  auto cue = Events("sound", "name", "spawnerStart");
  ASSERT_EQ(cue.size(), 1u) << "the opening cue sounds once per run";
  auto releases = LogTimes("Spawned Assassin_");
  ASSERT_GE(releases.size(), 3u);
  // The run started a frame or two before `start`.
  EXPECT_GT(releases[0] - start, spawner->startDelay - 0.1);
  EXPECT_LE(releases[0] - start, spawner->startDelay + 1e-3);
  // Both moments are taken from the events' own "t", so the gap is measured on one clock; the
  // tolerance is one and a half frames at 60 a second.
  double firstRelease = Events("log", "text", LogLines("Spawned Assassin_")[0])[0]["t"].get<double>();
  EXPECT_NEAR(firstRelease - cue[0]["t"].get<double>(), 1.0, 1.5 / 60.0);
  // The slack of 0.03 s is just under two frames, since a release can only fall on a frame.
  for (size_t i = 1; i < releases.size(); ++i) {
    double gap = releases[i] - releases[i - 1];
    EXPECT_GE(gap, 1.75 - 0.03) << "Normal's delays are 1.75 to 2.25 s";
    EXPECT_LE(gap, 2.25 + 0.03);
  }

  // A new run after the player's death plays the cue again and waits startDelay again
  // (a delay of 3 s, so the cue comes 2 s in).
  spawner->startDelay = 3.0f;
  spawner->isActive = false;
  spawner->Stop();
  // Stop puts the delay back to startDelay, which is why the 3 s are set before it is called.
  EXPECT_EQ(spawner->currDelay, spawner->startDelay);
  spawner->isActive = true;
  spawner->StartEnemyGenerator();
  size_t before = LogTimes("Spawned Assassin_").size();
  // The checks fall at 1.9, 2.1 and 3.1 s, either side of the cue due at 2 s and just after the
  // release due at 3 s. The next release is at least 1.75 s further on, so exactly one is
  // expected.
  StepSeconds(1.9);
  EXPECT_EQ(Events("sound", "name", "spawnerStart").size(), 1u);
  StepSeconds(0.2);
  EXPECT_EQ(Events("sound", "name", "spawnerStart").size(), 2u) << "one second before the first release";
  EXPECT_EQ(LogTimes("Spawned Assassin_").size(), before);
  StepSeconds(1.0);
  EXPECT_EQ(LogTimes("Spawned Assassin_").size(), before + 1);
}

TEST_F(EnemySpawnerTest, DelaysFollowDifficultySprintAndTigerSense) {
  // The bounds are the level's range times tigerSense, halved in a sprint. Level 4 sprinting gives
  // 1.25 / 2 = 0.625 to 1.5 / 2 = 0.75; level 2 with a factor of 2 gives 2.5 to 3.5.
  struct Case {
    int difficulty;
    bool sprinting;
    float tigerSense;
    float lo, hi;
  } cases[] = {
      {1, false, 1.0f, 1.75f, 2.25f}, {1, true, 1.0f, 0.875f, 1.125f}, {4, true, 1.0f, 0.625f, 0.75f},
      {2, false, 2.0f, 2.5f, 3.5f},   {3, true, 1.5f, 0.9375f, 1.125f}, {0, false, 1.0f, 2.5f, 3.5f},
  };
  for (const Case& c : cases) {
    Load(c.difficulty);
    SetSprinting(c.sprinting);
    spawner->tigerSenseMult = c.tigerSense;
    float seenLo = 1e9f, seenHi = -1e9f;
    // With even draws, 400 of them miss the outer 5% at one end about once in a billion runs, so
    // the checks on the ends do not flicker.
    for (int i = 0; i < 400; ++i) {
      spawner->UpdateDelay();
      seenLo = std::min(seenLo, spawner->currDelay);
      seenHi = std::max(seenHi, spawner->currDelay);
    }
    EXPECT_GE(seenLo, c.lo - 1e-5f) << "difficulty " << c.difficulty;
    EXPECT_LE(seenHi, c.hi + 1e-5f) << "difficulty " << c.difficulty;
    EXPECT_NEAR(seenLo, c.lo, (c.hi - c.lo) * 0.05f + 1e-5f) << "the range is used to its ends";
    EXPECT_NEAR(seenHi, c.hi, (c.hi - c.lo) * 0.05f + 1e-5f);
    if (c.sprinting) {
      EXPECT_TRUE(Logged("Sprint delay"));
    }
  }
}

TEST_F(EnemySpawnerTest, TierTableStepsOncePerCountAndSkipsOneEmptyList) {
  struct Case {
    // With 3 and 4 both empty, the step from tier 2 passes over 3 but still lands on the empty 4:
    // only one list is skipped per step. Tier 8 is the last and repeats.
    std::vector<int> empty;  // tier lists emptied (1-based, 2..7)
    std::vector<std::string> expected;
  } cases[] = {
      {{}, {"tier1", "tier2", "tier3", "tier4", "tier5", "tier6", "tier7", "tier8", "tier8"}},
      {{3}, {"tier1", "tier2", "tier4", "tier5", "tier6", "tier7", "tier8", "tier8"}},
      {{3, 4}, {"tier1", "tier2", "tier4", "tier5", "tier6", "tier7", "tier8"}},
  };
  for (const Case& c : cases) {
    Load(1);
    // The null entry at index 0 lets the 1-based tier numbers index the table directly.
    EnemySpawner::TierList* lists[] = {nullptr,
                                       &spawner->tiers[0],
                                       &spawner->tiers[1],
                                       &spawner->tiers[2],
                                       &spawner->tiers[3],
                                       &spawner->tiers[4],
                                       &spawner->tiers[5],
                                       &spawner->tiers[6]};
    for (int i : c.empty) lists[i]->clear();
    std::vector<std::string> seen{spawner->CurrentTierName()};
    // At this level one counted kill is one step, so nine expected names take eight kills after
    // the starting tier.
    for (size_t i = 1; i < c.expected.size(); ++i) {
      gm->IncDisgracefulKill();  // a disgrace is never counted
      Step(1);
      EXPECT_EQ(spawner->CurrentTierName(), seen.back());
      gm->IncOkayKill();
      Step(1);
      seen.push_back(spawner->CurrentTierName());
    }
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(EnemySpawnerTest, EveryFourthJumpPickBecomesACharger) {
  Load(1);
  OnlyRelease({"Assassin_JumpAttack"});
  // Eight gaps of at most 2.25 s take 18 s, which leaves 8 s for the opening delay.
  StepSeconds(26);
  auto lines = LogLines("Spawned Assassin_");
  ASSERT_GE(lines.size(), 9u);
  std::string kinds;
  for (size_t i = 0; i < 9; ++i) kinds += lines[i].find("Dash") != std::string::npos ? 'D' : 'J';
  // The first release has no predecessor, so the count starts with the second.
  EXPECT_EQ(kinds, "JJJJDJJJD");
}

TEST_F(EnemySpawnerTest, ChargerChainBecomesAJumper) {
  Load(1);
  OnlyRelease({"Assassin_Dash"});
  // Stepping stops on the frame of the fifth release, so the counters below are read before a
  // sixth can change them.
  for (int i = 0; i < 60 * 30 && LogLines("Spawned Assassin_").size() < 5; ++i) Step(1);
  auto lines = LogLines("Spawned Assassin_");
  ASSERT_GE(lines.size(), 5u);
  EXPECT_NE(lines[4].find("JumpAttack"), std::string::npos) << lines[4];
  EXPECT_EQ(spawner->dashCount, 0);
  // The swapped-in jumper counts as a jump itself, so the jump count starts at 1 rather than 0.
  EXPECT_EQ(spawner->jumpCount, 1);
}

TEST_F(EnemySpawnerTest, RunnersWaitForTheSpacingLine) {
  Load(1);
  OnlyRelease({"Assassin_Run"});
  StepSeconds(3.05);
  ASSERT_EQ(LogLines("Spawned Assassin_Run").size(), 1u) << "the first of a run is never held back";
  // Behind a slow walker the next runner waits until the walker has crossed the line.
  const float line = spawner->dashThreshold->transform.position().x;
  engine::SceneObject* walker = SceneObjectUtil::Instantiate(EnemyTemplate("Assassin_Walk"), {line + 40, -50, 0});
  // The spacing is judged against lastEnemy, so the walker has to take the place of the runner
  // already released.
  spawner->lastEnemy = walker->ref();
  auto* box = walker->GetComponent<engine::BoxCollider2D>();
  bool released = false;
  for (int i = 0; i < 60 * 10 && !released; ++i) {
    // Read before the step, because the release is decided during it, from about this position.
    float before = box->bounds().center.x;
    Step(1);
    released = LogLines("Spawned Assassin_Run").size() == 2;
    if (released) {
      EXPECT_LT(before, line + 0.5f) << "released only once the walker is past the line";
    }
  }
  ASSERT_TRUE(released);
  EXPECT_LT(walker->transform.position().x, line);
  EXPECT_GT(walker->transform.position().x, line - 2.0f) << "and not long after";
}

}  // namespace
}  // namespace zanshin

namespace zanshin {
namespace {

TEST_F(EnemySpawnerTest, TheDifficultySetsDelaysThresholdsAndTheHardLists) {
  struct Case {
    int row;
    glm::vec2 delays;
    int32_t threshold;  // every tier's, 2 being the assist level's tuning
    bool hardLists;
  } cases[] = {{0, {2.5f, 3.5f}, 2, false},
               {1, {1.75f, 2.25f}, 1, false},
               {2, {1.25f, 1.75f}, 1, true},
               {4, {1.25f, 1.5f}, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Load(c.row, false);
    EXPECT_EQ(spawner->delayRange, c.delays);
    for (int32_t t : spawner->tierThreshold) EXPECT_EQ(t, c.threshold);
    // The hard levels swap in their own tier 6 and tier 8 lists and jumping enemy.
    spawner->tiers[5] = spawner->tiers[7] = {&EnemyTemplate("Assassin_Walk")};
    // The hard lists must differ from the ordinary ones, or the comparisons below would hold
    // without a swap.
    spawner->tier6_Hard = spawner->tier8_Hard = {&EnemyTemplate("Assassin_Spin")};
    spawner->jumpEnemy = &EnemyTemplate("Assassin_JumpAttack");
    spawner->jumpEnemyHard = &EnemyTemplate("Assassin_DoubleAttack");
    // The swap is made in here, so it has to run after the lists are set.
    spawner->OnEnable();
    EXPECT_EQ(spawner->tiers[5] == spawner->tier6_Hard, c.hardLists);
    EXPECT_EQ(spawner->tiers[7] == spawner->tier8_Hard, c.hardLists);
    EXPECT_EQ(spawner->jumpEnemy == spawner->jumpEnemyHard, c.hardLists);
  }
}

TEST_F(EnemySpawnerTest, RemovingAKindEmptiesItFromEveryTierAndKeepsTheRest) {
  Load(1, false);
  // Both kinds go into all the tiers, so a removal that missed a tier or cleared a whole list
  // would show.
  for (auto& tier : spawner->tiers) tier = {&EnemyTemplate("Assassin_Walk"), &EnemyTemplate("Assassin_Run")};
  spawner->RemoveEnemyType(testing::KindType("WALK"));
  for (size_t i = 0; i < spawner->tiers.size(); ++i) {
    EXPECT_FALSE(EnemySpawner::EnemyTypeExists(testing::KindType("WALK"), spawner->tiers[i])) << "tier " << i + 1;
    EXPECT_TRUE(EnemySpawner::EnemyTypeExists(testing::KindType("RUN"), spawner->tiers[i])) << "tier " << i + 1;
  }
}

TEST_F(EnemySpawnerTest, PauseHoldsTheReleasesAndResumeStartsThemAgain) {
  Load(1);
  OnlyRelease({"Assassin_Walk"});
  StepSeconds(6);
  const size_t before = LogTimes("Spawned Assassin_").size();
  ASSERT_GT(before, 0u);
  spawner->Pause();
  // Six seconds is more than twice the longest delay of 2.25 s, so a spawner still running would
  // have released by then.
  StepSeconds(6);
  EXPECT_EQ(LogTimes("Spawned Assassin_").size(), before) << "nothing released while paused";
  spawner->Resume();
  EXPECT_GE(spawner->currDelay, spawner->delayRange.x - 1e-4f) << "a fresh delay";
  EXPECT_LE(spawner->currDelay, spawner->delayRange.y + 1e-4f);
  StepSeconds(6);
  EXPECT_GT(LogTimes("Spawned Assassin_").size(), before);
}

}  // namespace
}  // namespace zanshin
