// The local game services as the leaderboard manager meets them: answers on a
// later frame than the call, the running total of perfect kills kept across runs,
// and reports that go nowhere while signed out.
#include <gtest/gtest.h>

#include "engine/storage/Storage.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/LocalGameServices.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

struct LocalServicesTest : testing::GameFixture {
  LeaderboardManager* boards = nullptr;
  void SetUp() override {
    boards = engine.CreateObject("LeaderboardManager")->AddComponent<LeaderboardManager>();
    boards->SetServices(std::make_unique<LocalGameServices>("ann", false));
  }
};

TEST_F(LocalServicesTest, AnswersComeOnALaterFrameThanTheirCall) {
  boards->TrySignIn();
  EXPECT_TRUE(boards->isInitializing);
  EXPECT_FALSE(Logged("User logged in successfully.")) << "not inside the call";
  Step(1);
  EXPECT_TRUE(Logged("User logged in successfully."));
  EXPECT_FALSE(boards->isInitializing);
  // The loads the sign-in asked for wait for the frame after it.
  EXPECT_FALSE(Logged("No score loaded for Highest Score"));
  Step(1);
  EXPECT_TRUE(Logged("No score loaded for Highest Score"));

  engine::Storage::Scores().Add("Highest Score", "bob", 900);
  boards->ReportHighestScore(400);
  boards->LoadUserScore();
  EXPECT_EQ(boards->bestScoreRank, 0);
  Step(1);
  EXPECT_EQ(boards->bestScore, 400);
  EXPECT_EQ(boards->bestScoreRank, 2);
}

TEST_F(LocalServicesTest, PerfectKillsAddUpRunAfterRun) {
  boards->TrySignIn();
  Step(2);
  const int64_t runs[] = {30, 20, 0, 5};
  int64_t total = 0;
  for (int64_t kills : runs) {
    boards->ReportPerfectKills(kills);
    total += kills;
    Step(1);  // the entry asked for with the report arrives before the next run
    EXPECT_EQ(boards->perfectKills, total);
  }
  auto standing = engine::Storage::Scores().StandingOf("Perfect Kills", "ann");
  ASSERT_TRUE(standing);
  EXPECT_EQ(standing->value, 55);
}

TEST_F(LocalServicesTest, TheTotalOfPerfectKillsSurvivesAWeekWithoutRuns) {
  const std::time_t tenDaysAgo = std::time(nullptr) - 10 * 24 * 60 * 60;
  ASSERT_TRUE(engine::Storage::Scores().Add("Perfect Kills", "ann", 50, tenDaysAgo));
  boards->TrySignIn();
  Step(2);
  EXPECT_EQ(boards->perfectKills, 50);
  boards->ReportPerfectKills(5);
  Step(1);
  EXPECT_EQ(engine::Storage::Scores().StandingOf("Perfect Kills", "ann")->value, 55);
}

TEST_F(LocalServicesTest, ReportsWhileSignedOutAreDropped) {
  boards->ReportHighestScore(400);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "leaderboards.db"));
  auto reports = Events("leaderboard", "name", "Highest Score");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["stored"], false);
  boards->LoadUserScore();
  Step(2);
  EXPECT_EQ(boards->bestScore, 0);
}

}  // namespace
}  // namespace zanshin
