/*
 * Counts finished runs and turns a good one into a review request. Awake claims the manager's
 * place and reads the thresholds, Start starts the prompt, and Update delivers its callbacks; an
 * instance without the claim does none of the prompt work.
 */
#include "game/services/ReviewManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/records/StatsData.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"
#include "game/util/Manager.h"

namespace zanshin {

void ReviewManager::SetPrompt(std::unique_ptr<ReviewPrompt> prompt) {
  if (prompt) prompt_ = std::move(prompt);
}

void ReviewManager::Awake() {
  registered_ = ClaimManager(this);
  // The record's authored thresholds; a run needs at least one run counted.
  const nlohmann::json& t = Tuning("services");
  const nlohmann::json* review = t.is_object() && t.contains("reviewData") ? &t["reviewData"] : nullptr;
  auto at = [review](const char* key) {
    return review && review->is_object() && review->contains(key) ? &(*review)[key] : nullptr;
  };
  data.threshold = RangedInt(at("threshold"), "reviewData.threshold", data.threshold, 1, INT32_MAX);
  data.thresholdLimit = RangedInt(at("thresholdLimit"), "reviewData.thresholdLimit", data.thresholdLimit, 1, INT32_MAX);
}

void ReviewManager::Start() {
  if (!registered_ || !prompt_) return;
  prompt_->Initialize([](bool ok, const std::string& why) { TraceServiceStart("reviewPrompt", ok, why); });
}

void ReviewManager::Update() {
  if (registered_ && prompt_) prompt_->DeliverCallbacks();
}

void ReviewManager::OnDestroy() {
  if (registered_) ReleaseManager(this);
}

// For a best of 1005 this subtracts 300 + 1 and gives 704, which is 703.5 rounded up.
int64_t ReviewManager::CloseCutoff(int64_t best) {
  // 3 * best / 10 without forming 3 * best, which overflows for the largest bests.
  return best - (3 * (best / 10) + (3 * (best % 10)) / 10);
}

// The best read here must already include this run. With threshold 3 and thresholdLimit 6, a high
// score asks from the third run, while 70 against a best of 100 asks from the sixth.
void ReviewManager::UpdateCounter(bool isHighScore, int64_t currScore) {
  if (data.counter < INT32_MAX) data.counter += 1;
  const int64_t cutoff = CloseCutoff(StatsData::Instance()->highestScore);
  if (isHighScore && data.counter >= data.threshold)
    Request();
  else if (currScore >= cutoff && data.counter >= data.thresholdLimit)
    Request();
}

void ReviewManager::Request() {
  // The count restarts even when there is no prompt or it drops the request, so the next request
  // needs a full threshold of runs again.
  data.counter = 0;
  engine::Log::Info("Requesting the review prompt");
  if (prompt_) prompt_->RequestReview();
}

void ReviewManager::WriteState(nlohmann::json& out) const {
  out = {{"counter", data.counter}, {"threshold", data.threshold}, {"thresholdLimit", data.thresholdLimit}};
}

}  // namespace zanshin
