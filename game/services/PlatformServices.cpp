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

void OfflineReviewPrompt::RequestReview() { engine::Trace::Emit("reviewPrompt", nlohmann::json::object()); }

}  // namespace zanshin
