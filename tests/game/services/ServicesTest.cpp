// The leaderboards' reports and the player's known entries, and the review prompt's
// counting rule, each against a recording platform.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/records/StatsData.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ReviewManager.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

// A platform that is signed in from the start and answers inside the call, so these tests need no
// frames between a request and its result. The reports go to a vector owned by the test, because
// the manager takes ownership of this object.
struct RecordingServices : GameServices {
  std::vector<std::pair<std::string, int64_t>>* reports;
  std::map<std::string, LeaderboardScore> entries;
  explicit RecordingServices(std::vector<std::pair<std::string, int64_t>>* r) : reports(r) {}
  bool CanSignIn() const override { return true; }
  bool IsInitialized() const override { return true; }
  std::string PlayerName() const override { return "tester"; }
  void DeliverCallbacks() override {}
  void Initialize(std::function<void(bool, const std::string&)> done) override { done(true, {}); }
  void ShowLeaderboardUI() override {}
  void ReportScore(const std::string& board, int64_t value) override { reports->push_back({board, value}); }
  void LoadLocalUserScore(const std::string& board, bool, ScoreAnswer answer) override {
    auto it = entries.find(board);
    // A board without an entry answers with nullopt rather than a score of 0, so the manager has
    // to tell the two apart.
    answer(board, it == entries.end() ? std::nullopt : std::optional<LeaderboardScore>(it->second));
  }
};

// Shows nothing and only counts the requests. The count lives in the test, since the prompt itself
// is handed over to the manager.
struct CountingPrompt : ReviewPrompt {
  int* asked;
  explicit CountingPrompt(int* a) : asked(a) {}
  void Initialize(std::function<void(bool, const std::string&)> done) override { done(true, {}); }
  void RequestReview() override { ++*asked; }
  void DeliverCallbacks() override {}
};

class ServicesTest : public testing::GameFixture {
 protected:
  // The tests change the stored best score, which is static and would otherwise reach the tests
  // that follow.
  void TearDown() override { StatsData::Init(); }
};

TEST_F(ServicesTest, PerfectKillsAreReportedAsARunningTotal) {
  std::vector<std::pair<std::string, int64_t>> reports;
  auto* boards = engine.CreateObject("LeaderboardManager")->AddComponent<LeaderboardManager>();
  auto services = std::make_unique<RecordingServices>(&reports);
  // Kept before the move so that entries can still be changed; the pointer is good only as long as
  // the manager holds the services.
  auto* platform = services.get();
  boards->SetServices(std::move(services));
  // No entry known yet: the run's own count.
  boards->ReportPerfectKills(30);
  EXPECT_EQ(reports.back(), (std::pair<std::string, int64_t>{"Perfect Kills", 30}));
  // A known total of 100 (the answer arrives with the next request).
  platform->entries["Perfect Kills"] = {100, 7};
  boards->LoadUserScore();
  // The loaded total of 100 plus the 30 of this run gives a report of 130. The platform receives
  // the new total, not the run's share.
  boards->ReportPerfectKills(30);
  EXPECT_EQ(reports.back(), (std::pair<std::string, int64_t>{"Perfect Kills", 130}));
  EXPECT_EQ(boards->perfectKillsRank, 7);
  // The largest total stays the largest.
  platform->entries["Perfect Kills"] = {INT64_MAX - 5, 1};
  boards->LoadUserScore();
  boards->ReportPerfectKills(30);
  // The plain sum would be 25 above the largest 64-bit value, and signed overflow is undefined, so
  // the total has to be capped before adding.
  EXPECT_EQ(reports.back().second, INT64_MAX);
}

TEST_F(ServicesTest, EachLoadedEntryLandsOnItsOwnBoard) {
  std::vector<std::pair<std::string, int64_t>> reports;
  auto* boards = engine.CreateObject("LeaderboardManager")->AddComponent<LeaderboardManager>();
  struct Case {
    const char* board;
    // Pointers to members let one loop check each board against its own pair of fields.
    int64_t LeaderboardManager::*value;
    int32_t LeaderboardManager::*rank;
  };
  const Case cases[] = {{"Highest Score", &LeaderboardManager::bestScore, &LeaderboardManager::bestScoreRank},
                        {"Highest Score (No Resurrect)", &LeaderboardManager::bestScoreNoResurrect,
                         &LeaderboardManager::bestScoreNoResurrectRank},
                        {"Highest Streak", &LeaderboardManager::bestStreak, &LeaderboardManager::bestStreakRank},
                        {"Perfect Kills", &LeaderboardManager::perfectKills, &LeaderboardManager::perfectKillsRank},
                        {"Best Time Survived", &LeaderboardManager::bestTime, &LeaderboardManager::bestTimeRank}};
  // Each board gets its own numbers, 1000 with rank 10 up to 5000 with rank 50, so a value stored
  // in the wrong field, or swapped with its rank, fails the check.
  int64_t v = 1000;
  for (const Case& c : cases) {
    boards->OnLocalUserScoreLoaded(c.board, LeaderboardScore{v, static_cast<int32_t>(v / 100)});
    EXPECT_EQ(boards->*c.value, v) << c.board;
    EXPECT_EQ(boards->*c.rank, v / 100) << c.board;
    v += 1000;
  }
  boards->OnLocalUserScoreLoaded("Fastest Lunch", LeaderboardScore{5, 1});
  EXPECT_TRUE(Logged("Unknown leaderboard Fastest Lunch"));
  // No entry is not a zero: the 1000 loaded in the first case stays.
  boards->OnLocalUserScoreLoaded("Highest Score", std::nullopt);
  EXPECT_EQ(boards->bestScore, 1000);
}

// A new best asks from the 25th run on, a close run only from the 50th. The counter returns to 0
// only when the question is asked; otherwise it goes on growing, so a poor run at 60 leaves 61 and
// the next good run can still ask.
TEST_F(ServicesTest, TheReviewPromptComesAfterEnoughGoodRuns) {
  struct Case {
    const char* what;
    // The value before the run is counted: 24 here means that this is the 25th run.
    int32_t counterBefore;
    int64_t best;
    bool isHighScore;
    int64_t score;
    bool asks;
    int32_t counterAfter;
  };
  const Case cases[] = {
      {"the 25th run with a new best", 24, 1000, true, 1000, true, 0},
      {"the 24th run with a new best", 23, 1000, true, 1000, false, 24},
      {"a new best between 25 and 49", 30, 1000, true, 1000, true, 0},
      {"a close run (700 of 1,000) after 50", 49, 1000, false, 700, true, 0},
      {"699 of 1,000 is not close", 49, 1000, false, 699, false, 50},
      {"a poor run at 60", 60, 1000, false, 100, false, 61},
      {"a close run before 50", 30, 1000, false, 900, false, 31},
  };
  int asked = 0;
  auto* review = engine.CreateObject("ReviewManager")->AddComponent<ReviewManager>();
  review->SetPrompt(std::make_unique<CountingPrompt>(&asked));
  Step(1);
  for (const Case& c : cases) {
    asked = 0;
    review->data.counter = c.counterBefore;
    StatsData::Instance()->highestScore = c.best;
    // The run is counted first and judged after. With 49 before and 700 of 1000, the counter
    // reaches 50, the score meets the cutoff of 700, and the question resets it to 0; with 699 it
    // stays at 50.
    review->UpdateCounter(c.isHighScore, c.score);
    EXPECT_EQ(asked, c.asks ? 1 : 0) << c.what;
    EXPECT_EQ(review->data.counter, c.counterAfter) << c.what;
  }
}

TEST_F(ServicesTest, TheCloseCutoffIsSeventyPerCentRoundedUp) {
  // 70 per cent of 15 is 10.5, which becomes 11, and 0.7 becomes 1. The last pair needs exact
  // whole-number arithmetic: multiplying the largest value by 7 first would overflow, and a double
  // cannot hold all the digits of the result.
  const std::pair<int64_t, int64_t> cases[] = {{1000, 700}, {15, 11}, {0, 0}, {1, 1}, {INT64_MAX, 6456360425798343065}};
  for (auto [best, cutoff] : cases) EXPECT_EQ(ReviewManager::CloseCutoff(best), cutoff) << best;
}

}  // namespace
}  // namespace zanshin
