#include "game/services/PlatformServices.h"

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace zanshin {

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
