#include "game/services/ReviewManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/records/StatsData.h"
#include "game/util/Manager.h"

namespace zanshin {

void ReviewManager::SetPrompt(std::unique_ptr<ReviewPrompt> prompt) {
  if (prompt) prompt_ = std::move(prompt);
}

void ReviewManager::Awake() { registered_ = ClaimManager(this); }

void ReviewManager::OnDestroy() {
  if (registered_) ReleaseManager(this);
}

int64_t ReviewManager::CloseCutoff(int64_t best) {
  // 3 * best / 10 without forming 3 * best, which overflows for the largest bests.
  return best - (3 * (best / 10) + (3 * (best % 10)) / 10);
}

void ReviewManager::UpdateCounter(bool isHighScore, int64_t currScore) {
  if (data.counter < INT32_MAX) data.counter += 1;
  const int64_t cutoff = CloseCutoff(StatsData::Instance()->highestScore);
  if (isHighScore && data.counter >= data.threshold)
    Request();
  else if (currScore >= cutoff && data.counter >= data.thresholdLimit)
    Request();
}

void ReviewManager::Request() {
  data.counter = 0;
  engine::Log::Info("Requesting the review prompt");
  prompt_->RequestReview();
}

void ReviewManager::WriteState(nlohmann::json& out) const {
  out = {{"counter", data.counter}, {"threshold", data.threshold}, {"thresholdLimit", data.thresholdLimit}};
}

}  // namespace zanshin
