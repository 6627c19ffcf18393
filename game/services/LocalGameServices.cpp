#include "game/services/LocalGameServices.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/Trace.h"
#include "engine/storage/Storage.h"

namespace zanshin {

namespace {

// The week is a sliding window that ends at the moment of the call, not a calendar week; no value
// means all time.
std::optional<std::time_t> Since(bool scoped) {
  if (!scoped) return std::nullopt;
  return std::time(nullptr) - LocalGameServices::kWeekSeconds;
}

}  // namespace

LocalGameServices::LocalGameServices(std::string profile, bool failToStart)
    : profile_(std::move(profile)), failToStart_(failToStart) {
  // Made with its screen: the store's worker starts now, before the frames begin.
  if (!failToStart_) engine::Storage::Scores().PrepareWorker();
}

void LocalGameServices::DeliverCallbacks() { pending_.Deliver(); }

void LocalGameServices::Initialize(std::function<void(bool, const std::string&)> done) {
  // The store opens (on a first launch: is created) while the frame goes on; the
  // sign-in that needs it comes on a later frame.
  if (!failToStart_ && !signedIn_) engine::Storage::Scores().OpenInBackground();
  // Posted even when already signed in, so the caller's answer never arrives inside its own call.
  pending_.Post([this, done = std::move(done)] { SignInNow(done); });
}

void LocalGameServices::SignInNow(const std::function<void(bool, const std::string&)>& done) {
  if (!signedIn_) {
    const char* reason = nullptr;
    // The opening runs on the store's worker; a sign-in waits for it only briefly (a
    // file another process holds, or a long check, would hold the frame) and is
    // otherwise asked again on the next frame.
    constexpr std::chrono::milliseconds kWaitForOpening{25};
    std::optional<bool> opened;
    if (!failToStart_) {
      opened = engine::Storage::Scores().OpenWithin(kWaitForOpening);
      if (!opened) {
        pending_.Post([this, done] { SignInNow(done); });
        return;
      }
    }
    if (failToStart_)
      reason = "the game services did not start";
    else if (!*opened)
      reason = "leaderboards.db cannot be opened";
    if (reason) {
      if (done) done(false, reason);
      return;
    }
    signedIn_ = true;
    engine::Trace::Emit("gameServices", {{"op", "signIn"}, {"ok", true}, {"profile", profile_}});
  }
  if (done) done(true, {});
}

void LocalGameServices::ShowLeaderboardUI() {
  if (!signedIn_) return;
  // Without an opener nothing is shown, and the trace says so.
  const bool shown = viewOpener_ && viewOpener_();
  engine::Trace::Emit("gameServices", {{"op", "showLeaderboards"}, {"shown", shown}});
}

void LocalGameServices::ReportScore(const std::string& leaderboard, int64_t value) {
  // A signed-out player's reports go nowhere, as on a platform. A report is written on
  // the reports' worker; "stored" then says it was handed over (a failure is logged
  // when it happens, and the report kept for a later one).
  const bool stored = signedIn_ && engine::Storage::ReportWorker().Post([leaderboard, profile = profile_, value] {
    return engine::Storage::Scores().Add(leaderboard, profile, value);
  });
  engine::Trace::Emit("leaderboard", {{"name", leaderboard}, {"value", value}, {"stored", stored}});
}

void LocalGameServices::LoadLocalUserScore(const std::string& leaderboard, bool scoped, ScoreAnswer answer) {
  pending_.Post([this, leaderboard, scoped, answer = std::move(answer)] {
    std::optional<LeaderboardScore> score;
    if (signedIn_) {
      // A standing or a board read after reports sees them: the reports handed to the
      // stores' worker are waited for (a held file fails them at once, kept for later).
      engine::Storage::ReportWorker().Flush();
      if (auto standing = engine::Storage::Scores().StandingOf(leaderboard, profile_, Since(scoped)))
        score = LeaderboardScore{standing->value, standing->rank};
    }
    if (answer) answer(leaderboard, score);
  });
}

std::vector<engine::ScoreStore::Best> LocalGameServices::Top(const std::string& leaderboard, int count, bool scoped) {
  if (!signedIn_) return {};
  engine::Storage::ReportWorker().Flush();  // the reports before it, as above
  return engine::Storage::Scores().Top(leaderboard, count, Since(scoped));
}

}  // namespace zanshin
