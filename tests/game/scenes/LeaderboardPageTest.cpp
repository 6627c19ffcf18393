// The leaderboards on this computer end to end: runs of two profiles reported from
// the results screen into leaderboards.db, and the leaderboard page showing each
// profile's ranks and medals; signed out and with services that did not start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/storage/ScoreStore.h"
#include "engine/ui/Image.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/LocalGameServices.h"
#include "game/services/ServiceOptions.h"
#include "game/services/ServiceProviders.h"
#include "support/ScreensFixture.h"

namespace zanshin {
namespace {

// Follows run results from the results screen into a real SQLite file and back out to the
// leaderboard page and the full boards. PlayRun copies one set of figures into RunData and loads
// the results screen, which reports them for whoever is signed in; SignInAs swaps the services to
// change player. The tests then look from two sides: Stored reads the database directly, and Page
// takes the menu's part of the state dump.
struct Figures {
  int64_t score, noResurrect, streak, perfect, seconds;
};

struct LeaderboardPageTest : testing::ScreensFixture {
  // The options are static, so a profile or a forced failure set by one test would otherwise carry
  // over into the next.
  ~LeaderboardPageTest() override { ServiceOptions::Reset(); }

  void Load(const char* scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Step(3);
  }
  LeaderboardManager& Boards() { return *Manager<LeaderboardManager>(); }
  // Another player sits down: the services now speak for `profile`.
  void SignInAs(const std::string& profile) {
    // The whole services object is replaced, so signing in has to be done again for the new one.
    Boards().SetServices(std::make_unique<LocalGameServices>(profile, false));
    Boards().TrySignIn();
    Step(3);
    ASSERT_TRUE(Boards().Services().IsInitialized());
  }
  // The figures must be in place before the scene loads, because loading it sends the reports. For
  // example, {800, 600, 20, 4, 140} is a score of 800, 600 without a resurrection, a streak of 20,
  // 4 perfect kills and 140 seconds.
  void PlayRun(const Figures& f) {
    RunData::Init();
    RunData& run = *RunData::Instance();
    run.score = f.score;
    run.bestScoreNoResurrect = f.noResurrect;
    run.bestStreak = f.streak;
    run.perfectKills = f.perfect;
    run.timeSurvived = f.seconds;
    Load("ResultsScreen");
  }
  nlohmann::json Page() {
    nlohmann::json state;
    engine.WriteState(state);
    // A screen without this menu yields a null value here, so comparisons on it fail as ordinary
    // expectations.
    return state["GameCenterMenu"];
  }
  // profile -> board -> every value reported, read straight from the file.
  std::map<std::string, std::map<std::string, std::vector<int64_t>>> Stored() {
    std::map<std::string, std::map<std::string, std::vector<int64_t>>> out;
    sqlite3* db = nullptr;
    // SQLite creates a missing file on opening, so a store that was never written shows up as a
    // failed prepare, not a failed open.
    EXPECT_EQ(sqlite3_open((dir.path() / "leaderboards.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // Ordering by rowid keeps each board's values in the order they were reported, which the
    // expected lists depend on.
    EXPECT_EQ(
        sqlite3_prepare_v2(db, "SELECT player, board, value, reported FROM reports ORDER BY rowid", -1, &stmt, nullptr),
        SQLITE_OK);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      // SQLite's text pointer lasts only until the next step, hence the copy. The column must not
      // be NULL.
      auto text = [&](int c) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))); };
      // Only the length is checked: ten characters of date, the T, eight of time and the Z make
      // 20.
      EXPECT_EQ(text(3).size(), 20u) << "dated YYYY-MM-DDTHH:MM:SSZ";
      out[text(0)][text(1)].push_back(sqlite3_column_int64(stmt, 2));
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
  }
};

TEST_F(LeaderboardPageTest, ThreeRunsOfTwoProfilesAreStoredAndRankedOnThePage) {
  // Set before the first scene loads, because the sign-in at start-up takes its name from here.
  ServiceOptions::profile = "ann";
  Load("HomeScreen");
  ASSERT_TRUE(Boards().Services().IsInitialized()) << "signed in at start-up";
  PlayRun({1200, 1200, 14, 5, 95});
  SignInAs("bob");
  PlayRun({3000, 2500, 9, 7, 60});
  SignInAs("ann");
  PlayRun({800, 600, 20, 4, 140});

  const auto stored = Stored();
  using Values = std::vector<int64_t>;
  const auto& ann = stored.at("ann");
  EXPECT_EQ(ann.at("Highest Score"), (Values{1200, 800}));
  EXPECT_EQ(ann.at("Highest Score (No Resurrect)"), (Values{1200, 600}));
  EXPECT_EQ(ann.at("Highest Streak"), (Values{14, 20}));
  // 5 from ann's first run plus 4 from her second make 9; the other boards keep each run's own
  // figure.
  EXPECT_EQ(ann.at("Perfect Kills"), (Values{5, 9})) << "a running total";
  EXPECT_EQ(ann.at("Best Time Survived"), (Values{95, 140}));
  const auto& bob = stored.at("bob");
  EXPECT_EQ(bob.at("Highest Score"), (Values{3000}));
  // A total carried over from ann would give 5 + 7 = 12.
  EXPECT_EQ(bob.at("Perfect Kills"), (Values{7})) << "nothing of the player before";

  struct Expect {
    const char* label;
    const char* medal;
    const char* annRank;
    const char* annMedal;
    const char* bobRank;
    const char* bobMedal;
  };
  // Ranks follow each player's best: ann's 1200 loses to bob's 3000, but her streak of 20 beats 9,
  // her 9 perfect kills beat 7 and her 140 seconds beat 60.
  const Expect rows[] = {
      {"textBestScoreRank", "bestScoreImg", "2", "ui/medals/medal_silver", "1", "ui/medals/medal_gold"},
      {"textBestScoreNoResurrectRank", "bestScoreNRImg", "2", "ui/medals/medal_silver", "1", "ui/medals/medal_gold"},
      {"textBestStreakRank", "bestStreakImg", "1", "ui/medals/medal_gold", "2", "ui/medals/medal_silver"},
      {"textPerfectKillsRank", "bestPerfectKillsImg", "1", "ui/medals/medal_gold", "2", "ui/medals/medal_silver"},
      {"textBestTimeSurvived", "bestTimeSurviviedImg", "1", "ui/medals/medal_gold", "2", "ui/medals/medal_silver"},
  };
  Load("MenuScreen");
  nlohmann::json page = Page();
  EXPECT_EQ(page["gameServicesUI"], true);
  EXPECT_EQ(page["signInButton"], false);
  EXPECT_EQ(page["playerText"], "Signed in as ann");
  for (const Expect& r : rows) {
    EXPECT_EQ(page[r.label], r.annRank) << "ann " << r.label;
    EXPECT_EQ(page[r.medal], r.annMedal) << "ann " << r.medal;
  }
  // The other player at the same computer; the open page follows the sign-in.
  SignInAs("bob");
  // The earlier page is a copy, so it has to be read again to show the new player.
  page = Page();
  EXPECT_EQ(page["playerText"], "Signed in as bob");
  for (const Expect& r : rows) {
    EXPECT_EQ(page[r.label], r.bobRank) << "bob " << r.label;
    EXPECT_EQ(page[r.medal], r.bobMedal) << "bob " << r.medal;
  }

  // The full boards: each board's best of the week, best first.
  Load("MenuScreen");
  ASSERT_TRUE(Click("LeaderboardsButton"));
  Step(1);
  nlohmann::json state;
  engine.WriteState(state);
  EXPECT_EQ(state["LocalBoardsView"]["shown"], true);
  // ann reported 1200 and 800 but appears once, with the better one.
  EXPECT_EQ(state["LocalBoardsView"]["Highest Score"], (std::vector<std::string>{"1. bob\n3,000", "2. ann\n1,200"}));
  // Held from before the close, so the last check need not find a hidden object by name.
  engine::SceneObject* view = engine.Find("LeaderboardView");
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(Click("CloseLeaderboardView"));
  EXPECT_FALSE(view->activeSelf());
}

// Names from the store are drawn cleaned and cut to their column; a board without a
// run this week says so; a board the player has no entry on shows no rank and no medal.
TEST_F(LeaderboardPageTest, NamesAreCleanedAndEmptyBoardsAndMissingRanksSaySo) {
  ServiceOptions::profile = "ann";
  Load("HomeScreen");
  SignInAs("ann");
  {
    engine::ScoreStore store(dir.path() / "leaderboards.db");
    ASSERT_TRUE(store.Open());
    // The current time puts these entries in the week the boards show.
    const std::time_t now = std::time(nullptr);
    // A name of 32 characters, which the board cuts to seven and an ellipsis.
    ASSERT_TRUE(store.Add("Highest Score", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef", 900, now));
    // A raw line break would split the row, which already uses one between name and value; it is
    // shown as a space.
    ASSERT_TRUE(store.Add("Highest Score", "Ann\nEve", 800, now));
    // The literal is split after \x07 because a hex escape swallows every hex digit that follows,
    // and the C and a of Cat are hex digits. The byte \xff is never valid in UTF-8.
    ASSERT_TRUE(store.Add("Highest Score",
                          std::string("Bob\x01\x07"
                                      "Cat\xff"),
                          700, now));
    ASSERT_TRUE(store.Add("Perfect Kills", "ann", 3, now));
  }
  // Signing in again makes the ranks come from the rows just added.
  SignInAs("ann");
  Load("MenuScreen");
  nlohmann::json page = Page();
  EXPECT_EQ(page["textBestScoreRank"], "\u2014") << "no entry of ann's on the board";
  EXPECT_EQ(page["textPerfectKillsRank"], "1");
  // An absent object and a disabled image both count as no medal.
  EXPECT_FALSE(engine.Find("BestScoreImg") && engine.Find("BestScoreImg")->GetComponent<engine::Image>()->enabled());
  ASSERT_TRUE(Click("LeaderboardsButton"));
  Step(1);
  nlohmann::json state;
  engine.WriteState(state);
  EXPECT_EQ(state["LocalBoardsView"]["Highest Score"],
            (std::vector<std::string>{"1. ABCDEFG\u2026\n900", "2. Ann Eve\n800", "3. BobCat\n700"}));
  EXPECT_EQ(state["LocalBoardsView"]["Highest Streak"], (std::vector<std::string>{"no runs yet this week"}));
}

TEST_F(LeaderboardPageTest, AGarbledStoreIsSetAsideAndTheBoardsStartAfresh) {
  // Written before the first scene loads, so the sign-in at start-up already meets a file that
  // lacks SQLite's header.
  std::ofstream(dir.path() / "leaderboards.db") << std::string(3000, '\x5a');
  Load("HomeScreen");
  ASSERT_TRUE(Boards().Services().IsInitialized());
  PlayRun({450, 450, 3, 1, 20});
  // No profile is set in this test, so the run is stored under "default".
  EXPECT_EQ(Stored().at("default").at("Highest Score"), (std::vector<int64_t>{450}));
  // Only the start of the name is compared, so whatever follows "damaged-" may vary.
  bool setAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    setAside |= entry.path().filename().string().starts_with("leaderboards.db.damaged-");
  EXPECT_TRUE(setAside);
}

TEST_F(LeaderboardPageTest, SignedOutThePageOffersSignInAndServicesThatFailedOfferNothing) {
  struct Case {
    const char* what;
    bool failToStart;
    bool signInShown;
    bool unavailableShown;
  };
  const Case cases[] = {
      {"the store cannot be reached", false, true, false},
      {"the services did not start", true, false, true},
  };
  // A data folder that is a file: no store can be opened there.
  const std::filesystem::path blocked = dir.path() / "not-a-folder";
  // A usable folder, so the second case fails through its option alone and not for want of a place
  // to write.
  testing::TempDir elsewhere;
  std::ofstream(blocked) << "x";
  for (const Case& c : cases) {
    ServiceOptions::failToStart = c.failToStart;
    engine::Storage::SetDataDir(c.failToStart ? elsewhere.path() : blocked);
    Load("MenuScreen");
    Boards().SetServices(MakeGameServices());
    // Dropped after the load, so the events counted below come only from the sign-in attempts that
    // follow.
    trace.clear();
    Boards().TrySignIn();
    Step(3);
    EXPECT_FALSE(Boards().isInitializing) << c.what << ": nothing waits for an answer";
    nlohmann::json page = Page();
    EXPECT_EQ(page["gameServicesUI"], false) << c.what;
    EXPECT_EQ(page["signInButton"], c.signInShown) << c.what;
    EXPECT_EQ(page["unavailableMessage"], c.unavailableShown) << c.what;
    if (c.signInShown) {
      ASSERT_TRUE(Click("SignInButton"));
      Step(3);
    }
    const auto told = Events("service", "name", "gameServices");
    // The unreachable store is tried twice, by TrySignIn and by the button, yet may leave only one
    // event.
    ASSERT_EQ(told.size(), 1u) << c.what << ": the failure is said once";
    // The fallback values are chosen to fail: a missing field reads as started, and a missing
    // message as empty.
    EXPECT_FALSE(told[0].value("started", true)) << c.what;
    EXPECT_FALSE(told[0].value("message", "").empty()) << c.what << ": and why";
    EXPECT_TRUE(Logged("User login failed.")) << c.what;
    // Reports made signed out go nowhere and leave no file behind.
    Boards().ReportHighestScore(100);
    // The blocked path is a plain file and cannot hold a store, so only the usable folder needs
    // checking.
    EXPECT_FALSE(std::filesystem::exists(elsewhere.path() / "leaderboards.db")) << c.what;
  }
  // The data folder is a static setting, so it is pointed back at the fixture's own before the
  // second folder goes out of scope.
  engine::Storage::SetDataDir(dir.path());
}

}  // namespace
}  // namespace zanshin
