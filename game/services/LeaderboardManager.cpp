/*
 * Keeps the player's last known value and rank on five leaderboards and passes run results to the
 * platform service in services_. A sign-in clears those values if the player has changed, then
 * asks for the standings; the answers come back through OnLocalUserScoreLoaded when Update lets
 * the service deliver them. SignIn raises isInitializing and either login handler lowers it, which
 * the sign-in routine waits for. Start, Update and OnDestroy act only in the instance that Awake
 * registered.
 */
#include "game/services/LeaderboardManager.h"

#include <nlohmann/json.hpp>

#include "engine/app/Replay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/services/ReplayShelf.h"
#include "game/services/ServiceProviders.h"
#include "game/util/Capped.h"
#include "game/util/Manager.h"

namespace zanshin {

LeaderboardManager::LeaderboardManager() : services_(MakeGameServices()) {}

// A null argument keeps the current services. Forgetting the told outcome lets the new services'
// first sign-in reach the trace even if it ends as the last one did.
void LeaderboardManager::SetServices(std::unique_ptr<GameServices> services) {
  if (!services) return;
  services_ = std::move(services);
  told_ = Told::Nothing;
}

void LeaderboardManager::Awake() { registered_ = ClaimManager(this); }

void LeaderboardManager::OnDestroy() {
  if (registered_) ReleaseManager(this);
}

void LeaderboardManager::Start() {
  // The services' own start-up sign-in.
  if (registered_ && !services_->IsInitialized()) SignIn();
}

void LeaderboardManager::Update() {
  if (registered_) services_->DeliverCallbacks();
}

void LeaderboardManager::SignIn() {
  // Raised before the call, because the answer's handlers lower it.
  isInitializing = true;
  // Answers come on the main thread; a manager gone by then hears nothing.
  services_->Initialize([self = ref<LeaderboardManager>()](bool signedIn, const std::string& why) {
    auto* m = self.get();
    if (!m) return;
    m->TellStart(signedIn, why);
    signedIn ? m->OnUserLoginSucceeded() : m->OnUserLoginFailed();
  });
}

// The outcomes failed, failed, started give two trace entries, for the first and the third.
void LeaderboardManager::TellStart(bool signedIn, const std::string& why) {
  const Told now = signedIn ? Told::Started : Told::Failed;
  // A retry that meets the same wall is not news.
  if (now == told_) return;
  told_ = now;
  TraceServiceStart("gameServices", signedIn, why);
}

GameServices::ScoreAnswer LeaderboardManager::Answer() {
  return [self = ref<LeaderboardManager>()](const std::string& name, std::optional<LeaderboardScore> score) {
    if (auto* m = self.get()) m->OnLocalUserScoreLoaded(name, score);
  };
}

// Reporting leaves bestScore and its rank alone; they change when a load is answered or the player
// changes.
void LeaderboardManager::ReportHighestScore(int64_t val) { services_->ReportScore(kHighestScore, val); }
void LeaderboardManager::ReportHighestScore_NoResurrect(int64_t val) {
  services_->ReportScore(kHighestScoreNoResurrect, val);
}
void LeaderboardManager::ReportHighestStreak(int64_t val) { services_->ReportScore(kHighestStreak, val); }
void LeaderboardManager::ReportTimeSurvivied(int64_t val) { services_->ReportScore(kBestTimeSurvived, val); }

void LeaderboardManager::ReportPerfectKills(int64_t val) {
  // The answer refreshes perfectKills on a later delivery, so the sum below uses the total known
  // before it: with 120 known and 7 in this run, 127 is reported.
  services_->LoadLocalUserScore(kPerfectKills, false, Answer());
  // The total known at this moment; a lifetime total stops at the largest value.
  services_->ReportScore(kPerfectKills, AddCapped(perfectKills, val));
}

void LeaderboardManager::ReportRun(const nlohmann::json& claim) {
  const long long frame = engine::Time::frameCount();
  engine::Replay replay = engine::Recorder().RunEnded(frame, claim);
  engine::Trace::Emit("runEnded", {{"claim", claim}});
  // A playback, or a session longer than a replay holds, keeps nothing.
  if (replay.endFrame == 0) return;
  services_->SubmitRun(ReplayShelf::Keep(std::move(replay)));
}

void LeaderboardManager::TrySignIn() {
  if (!services_->IsInitialized()) StartRoutine("SignIn", SignInRoutine());
}

engine::Routine LeaderboardManager::SignInRoutine() {
  SignIn();
  // A failed sign-in lowers the flag too, so this wait ends either way.
  co_await engine::WaitUntil{[this] { return !isInitializing; }};
}

// Without a sign-in this just starts one; the view does not open when it succeeds, so it has to be
// asked for again.
void LeaderboardManager::ShowLeaderboards() {
  if (services_->IsInitialized())
    services_->ShowLeaderboardUI();
  else
    SignIn();
}

void LeaderboardManager::LoadUserScore() {
  for (const char* name : kBoards) services_->LoadLocalUserScore(name, true, Answer());
}

void LeaderboardManager::OnUserLoginSucceeded() {
  engine::Log::Info("User logged in successfully.");
  // Known values belong to the player they were loaded for: another player's
  // total must not be added to this one's.
  if (std::string player = services_->PlayerName(); player != player_) {
    // A repeated sign-in by the same player skips this and keeps the values until fresh answers
    // come.
    bestScore = bestScoreNoResurrect = bestStreak = perfectKills = bestTime = 0;
    bestScoreRank = bestScoreNoResurrectRank = bestStreakRank = perfectKillsRank = bestTimeRank = 0;
    player_ = std::move(player);
  }
  // The running total of perfect kills is the all-time entry: the week's may be
  // empty, and a run reported on top of a zero would be lost from the total.
  services_->LoadLocalUserScore(kPerfectKills, false, Answer());
  // Asked after the all-time total: an empty weekly answer changes nothing, so 120 all-time and no
  // entry this week still leaves 120.
  LoadUserScore();
  isInitializing = false;
}

void LeaderboardManager::OnUserLoginFailed() {
  engine::Log::Info("User login failed.");
  isInitializing = false;
}

void LeaderboardManager::OnLocalUserScoreLoaded(const std::string& name, std::optional<LeaderboardScore> score) {
  // No entry is not a zero: the fields keep what an earlier load put there.
  if (!score) {
    engine::Log::Info("No score loaded for " + name);
    return;
  }
  engine::Log::Info(name + ": value " + std::to_string(score->value) + ", rank " + std::to_string(score->rank));
  struct Board {
    const char* name;
    int64_t* value;
    int32_t* rank;
  };
  // Ties each board's name to the fields it fills. A new board needs a row here as well as in
  // kBoards, or its answers end in the error below.
  const Board boards[] = {{kHighestScore, &bestScore, &bestScoreRank},
                          {kHighestScoreNoResurrect, &bestScoreNoResurrect, &bestScoreNoResurrectRank},
                          {kHighestStreak, &bestStreak, &bestStreakRank},
                          {kPerfectKills, &perfectKills, &perfectKillsRank},
                          {kBestTimeSurvived, &bestTime, &bestTimeRank}};
  for (const Board& b : boards) {
    if (name != b.name) continue;
    *b.value = score->value;
    *b.rank = score->rank;
    return;
  }
  engine::Log::Error("Unknown leaderboard " + name);
}

void LeaderboardManager::WriteState(nlohmann::json& out) const {
  out = {{"bestScore", bestScore},
         {"bestScoreRank", bestScoreRank},
         {"bestScoreNoResurrect", bestScoreNoResurrect},
         {"bestScoreNoResurrectRank", bestScoreNoResurrectRank},
         {"bestStreak", bestStreak},
         {"bestStreakRank", bestStreakRank},
         {"perfectKills", perfectKills},
         {"perfectKillsRank", perfectKillsRank},
         {"bestTime", bestTime},
         {"bestTimeRank", bestTimeRank},
         {"isInitializing", isInitializing}};
}

}  // namespace zanshin
