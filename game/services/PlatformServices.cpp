#include "game/services/PlatformServices.h"

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace zanshin {

void OfflineGameServices::Initialize(std::function<void(bool)> done) {
  if (done) done(false);
}

void OfflineGameServices::ReportScore(const std::string& leaderboard, int64_t value) {
  engine::Trace::Emit("leaderboard", {{"name", leaderboard}, {"value", value}});
}

void OfflineGameServices::LoadLocalUserScore(const std::string& leaderboard, bool /*scoped*/, ScoreAnswer answer) {
  if (answer) answer(leaderboard, std::nullopt);
}

void OfflineAdService::Initialize(const std::string& gameId, bool testMode, AdListener* listener) {
  testMode_ = testMode;
  listener_ = listener;
  engine::Trace::Emit("ad", {{"op", "initialize"}, {"gameId", gameId}, {"testMode", testMode}});
}

bool OfflineAdService::IsReady(const std::string& /*placement*/) { return testMode_ && listener_; }

void OfflineAdService::Show(const std::string& placement) {
  if (!IsReady(placement)) return;
  engine::Trace::Emit("ad", {{"op", "show"}, {"placement", placement}});
  listener_->OnAdStarted(placement);
  listener_->OnAdFinished(placement, AdResult::Finished);
}

void OfflineReviewPrompt::RequestReview() { engine::Trace::Emit("reviewPrompt", nlohmann::json::object()); }

}  // namespace zanshin
