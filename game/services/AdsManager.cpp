/*
 * Runs one rewarded video at a time through the platform's ad service. Start claims the manager's
 * place and initialises the service, Update delivers its callbacks, and those callbacks move the
 * service state and the phase that the other methods test. A request goes from Idle to Waiting in
 * ShowWhenReady, then to Showing, and OnAdFinished brings it back to Idle and pays the receiver.
 * SetService has to come before Start, the one place where the service is initialised.
 */
#include "game/services/AdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/records/RunData.h"
#include "game/util/Manager.h"

namespace zanshin {

namespace {
constexpr int kTargetFrameRate = 300;
}  // namespace

namespace {
const char* ResultName(AdResult r) {
  switch (r) {
    case AdResult::Finished: return "finished";
    case AdResult::Skipped: return "skipped";
    case AdResult::Failed: break;
  }
  return "failed";
}
}  // namespace

// Takes ownership; a null service is ignored, so one set earlier stays.
void AdsManager::SetService(std::unique_ptr<AdService> service) {
  if (service) service_ = std::move(service);
}

void AdsManager::Start() {
  // The first manager registers on its first frame; a later one removes itself.
  registered_ = ClaimManager(this);
  if (!registered_) return;
  // Without a display that paces the frames, the loop keeps to 300 a second.
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  // Marked as failed at once, so a request is refused straight away and does not wait for a
  // service that will not come.
  if (!service_) {
    state_ = Service::Failed;
    return;
  }
  // The state stays Starting until the service reports back to this object as its listener.
  service_->Initialize(isTargetGoogleStore ? googleGameID : appleGameID, isTestAd, this);
}

void AdsManager::Update() {
  if (registered_ && service_) service_->DeliverCallbacks();
}

// A duplicate that never registered leaves the audio and the manager's place alone, as both belong
// to the first one.
void AdsManager::OnDestroy() {
  if (!registered_) return;
  if (phase_ != Phase::Idle) engine::Audio::PauseAll(false);
  ReleaseManager(this);
}

// Started is reached only through the service's callback, so testing it first means service_ is
// not null when IsReady is called.
bool AdsManager::IsRewardAvailable() const {
  return registered_ && state_ == Service::Started && phase_ == Phase::Idle && service_->IsReady(rewardedVideoAd);
}

// A request made while the service is still starting is accepted and waits; only a failed start is
// refused here.
void AdsManager::PlayRewardedAd() {
  if (!registered_) return;
  if (state_ == Service::Failed) {
    engine::Log::Info("Rewarded video unavailable: the ad service did not start");
    return;
  }
  // One video at a time: a second press while one is on its way would pay twice.
  if (phase_ != Phase::Idle) {
    engine::Log::Info("Rewarded video refused: one is on its way already");
    return;
  }
  if (RunData::Instance()->isDoubleCoinsButtonPressed) {
    engine::Log::Info("Rewarded video refused: this run's coins were doubled already");
    return;
  }
  StartRoutine("ShowWhenReady", ShowWhenReady());
}

engine::Routine AdsManager::ShowWhenReady() {
  phase_ = Phase::Waiting;
  // No time limit for the video to be ready, but the offer ends with the screen that
  // made it: a video shown later, elsewhere, would pay nobody.
  co_await engine::WaitUntil{[this] {
    return state_ == Service::Failed || !Manager<RewardReceiver>() ||
           (state_ == Service::Started && service_->IsReady(rewardedVideoAd));
  }};
  // The wait can end for three reasons, so they are told apart here: a failed service or a missing
  // receiver gives up and frees the phase for a later request.
  if (state_ != Service::Started || !Manager<RewardReceiver>()) {
    engine::Log::Info("Rewarded video given up: nobody is left to reward");
    phase_ = Phase::Idle;
    co_return;
  }
  phase_ = Phase::Showing;
  service_->Show(rewardedVideoAd);
}

void AdsManager::OnInitializationComplete() {
  state_ = Service::Started;
  TraceServiceStart("ads", true);
}

// Repeated failures are traced once. A failure also ends a wait in progress, since ShowWhenReady
// watches the state.
void AdsManager::OnInitializationFailed(const std::string& message) {
  if (state_ == Service::Failed) return;
  state_ = Service::Failed;
  TraceServiceStart("ads", false, message);
}

void AdsManager::OnAdReady(const std::string& /*placement*/) {}
void AdsManager::OnAdError(const std::string& message) { engine::Log::Info("Ad error: " + message); }

void AdsManager::OnAdStarted(const std::string& placement) {
  engine::Trace::Emit("ad", {{"op", "started"}, {"placement", placement}});
  engine::Audio::PauseAll(true);
}

void AdsManager::OnAdFinished(const std::string& placement, AdResult result) {
  engine::Trace::Emit("ad", {{"op", "finished"}, {"placement", placement}, {"result", ResultName(result)}});
  // Idle again before the reward is paid, so the receiver no longer finds a video under way.
  phase_ = Phase::Idle;
  if (result == AdResult::Finished && placement == rewardedVideoAd) {
    engine::Log::Info("Reward player");
    // The receiver is looked up afresh, because the screen that asked may have closed during the
    // video; then no coins are doubled.
    if (auto* receiver = Manager<RewardReceiver>()) receiver->DoubleCoins();
  } else if (result == AdResult::Skipped) {
    engine::Log::Info("Player skipped ad");
  } else if (result == AdResult::Failed) {
    engine::Log::Info("Ad failed");
  }
  // Reached for every result, so skipped and failed videos give the sound back too.
  engine::Audio::PauseAll(false);
}

void AdsManager::WriteState(nlohmann::json& out) const {
  out["deathCounter"] = deathCounter;
  out["deathCounterThreshold"] = deathCounterThreshold;
  out["isTestAd"] = isTestAd;
  out["rewardedVideoAd"] = rewardedVideoAd;
}

}  // namespace zanshin
