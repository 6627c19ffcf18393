#pragma once
// Reports each run to the five leaderboards and keeps the player's last known value
// and rank on each. One for the whole run of the application (the first one wins and
// survives scene loads), reached as Manager<LeaderboardManager>(). It talks to the
// platform only through GameServices, whose answers it lets in once a frame.
//
//   ReportHighestScore(v), ReportHighestScore_NoResurrect(v), ReportHighestStreak(v),
//   ReportPerfectKills(v), ReportTimeSurvivied(v)     once per run, by the results screen
//   ReportRun(claim)           after the five reports: the run's replay, kept and handed
//                              to the services (the online boards prove it by replaying)
//   TrySignIn(), ShowLeaderboards(), LoadUserScore()
//   OnUserLoginSucceeded(), OnUserLoginFailed(), OnLocalUserScoreLoaded(name, score)
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/PlatformServices.h"

namespace zanshin {

class LeaderboardManager : public engine::Component {
 public:
  static constexpr const char* kHighestScore = "Highest Score";
  static constexpr const char* kHighestScoreNoResurrect = "Highest Score (No Resurrect)";
  static constexpr const char* kHighestStreak = "Highest Streak";
  static constexpr const char* kPerfectKills = "Perfect Kills";
  static constexpr const char* kBestTimeSurvived = "Best Time Survived";
  // The five in the order the page and the loads go through them.
  static constexpr const char* kBoards[] = {kHighestScore, kHighestScoreNoResurrect, kHighestStreak, kPerfectKills,
                                            kBestTimeSurvived};

  int64_t bestScore = 0, bestScoreNoResurrect = 0, bestStreak = 0, perfectKills = 0, bestTime = 0;
  int32_t bestScoreRank = 0, bestScoreNoResurrectRank = 0, bestStreakRank = 0, perfectKillsRank = 0, bestTimeRank = 0;
  bool isInitializing = false;

  // The platform's services: the command line's choice (ServiceProviders.h) unless a
  // platform build sets one.
  LeaderboardManager();
  void SetServices(std::unique_ptr<GameServices> services);
  GameServices& Services() { return *services_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ReportHighestScore(int64_t val);
  void ReportHighestScore_NoResurrect(int64_t val);
  void ReportHighestStreak(int64_t val);
  // The leaderboard carries a running total: the last known total plus this run's.
  void ReportPerfectKills(int64_t val);
  void ReportTimeSurvivied(int64_t val);
  // The run's results as its replay claims them (RunClaim): the replay is cut at this
  // frame, kept on the shelf and handed to the services.
  void ReportRun(const nlohmann::json& claim);

  void TrySignIn();
  void ShowLeaderboards();
  void LoadUserScore();
  void OnUserLoginSucceeded();
  void OnUserLoginFailed();
  void OnLocalUserScoreLoaded(const std::string& leaderboardName, std::optional<LeaderboardScore> score);

  std::string_view StateKey() const override { return registered_ ? "LeaderboardManager" : ""; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void SignIn();
  engine::Routine SignInRoutine();
  GameServices::ScoreAnswer Answer();
  // Tells the trace how the services started: the first sign-in's outcome, and
  // again only when a later one turns out otherwise.
  void TellStart(bool signedIn, const std::string& why);

  std::unique_ptr<GameServices> services_;
  enum class Told { Nothing, Started, Failed } told_ = Told::Nothing;
  bool registered_ = false;
  // Whom the known values and ranks belong to.
  std::string player_;
};

}  // namespace zanshin
