#include "game/services/AdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "game/util/Manager.h"

namespace zanshin {

void AdsManager::SetService(std::unique_ptr<AdService> service) {
  if (service) service_ = std::move(service);
}

void AdsManager::Start() {
  // The first manager registers on its first frame; a later one removes itself.
  registered_ = ClaimManager(this);
  if (!registered_) return;
  service_->Initialize(isTargetGoogleStore ? googleGameID : appleGameID, isTestAd, this);
}

void AdsManager::OnDestroy() {
  if (registered_) ReleaseManager(this);
}

void AdsManager::PlayRewardedAd() {
  if (!registered_) return;
  // One video at a time: a second press while waiting would pay twice.
  if (isShowing_) return;
  StartRoutine("ShowWhenReady", ShowWhenReady());
}

engine::Routine AdsManager::ShowWhenReady() {
  isShowing_ = true;
  // Only `this` is captured: the placement is read from the field each time.
  co_await engine::WaitUntil{[this] { return service_->IsReady(rewardedVideoAd); }};
  isShowing_ = false;
  service_->Show(rewardedVideoAd);
}

void AdsManager::OnAdReady(const std::string& /*placement*/) {}
void AdsManager::OnAdError(const std::string& message) { engine::Log::Info("Ad error: " + message); }

void AdsManager::OnAdStarted(const std::string& /*placement*/) { engine::Audio::PauseAll(true); }

void AdsManager::OnAdFinished(const std::string& placement, AdResult result) {
  if (result == AdResult::Finished && placement == rewardedVideoAd) {
    engine::Log::Info("Reward player");
    if (auto* receiver = Manager<RewardReceiver>()) receiver->DoubleCoins();
  } else if (result == AdResult::Skipped) {
    engine::Log::Info("Player skipped ad");
  } else if (result == AdResult::Failed) {
    engine::Log::Info("Ad failed");
  }
  engine::Audio::PauseAll(false);
}

void AdsManager::WriteState(nlohmann::json& out) const {
  out["deathCounter"] = deathCounter;
  out["deathCounterThreshold"] = deathCounterThreshold;
  out["isTestAd"] = isTestAd;
  out["rewardedVideoAd"] = rewardedVideoAd;
}

}  // namespace zanshin
