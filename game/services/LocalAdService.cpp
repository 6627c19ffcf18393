#include "game/services/LocalAdService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace zanshin {

LocalAdService::LocalAdService(VideoBuilder build, bool noFill) : build_(std::move(build)), noFill_(noFill) {}

void LocalAdService::Initialize(const std::string& gameId, bool testMode, AdListener* listener) {
  if (!listener || listener_) return;
  listener_ = listener;
  testMode_ = testMode;
  engine::Trace::Emit("ad", {{"op", "initialize"}, {"gameId", gameId}, {"testMode", testMode}});
  pending_.Post([this] {
    started_ = true;
    listener_->OnInitializationComplete();
    Load();
  });
}

void LocalAdService::Load() {
  // The listener hears of it on the next delivery, as a network's answer comes later.
  pending_.Post([this] {
    if (noFill_) {
      listener_->OnAdError(std::string("No fill for placement ") + kPlacement);
      return;
    }
    loaded_ = true;
    listener_->OnAdReady(kPlacement);
  });
}

bool LocalAdService::IsReady(const std::string& placement) {
  return started_ && loaded_ && !playing_ && placement == kPlacement;
}

void LocalAdService::Show(const std::string& placement) {
  if (!listener_) return;
  RewardedVideo* video = IsReady(placement) ? video_.get() : nullptr;
  if (IsReady(placement) && !video && build_) video = build_();
  if (!video) {
    // Not ready, or nothing to play it on: a failed show, told as the others are.
    pending_.Post([this, placement] { listener_->OnAdFinished(placement, AdResult::Failed); });
    return;
  }
  video_ = video->ref<RewardedVideo>();
  video->testMode = testMode_;
  loaded_ = false;
  playing_ = true;
  engine::Trace::Emit("ad", {{"op", "show"}, {"placement", placement}});
  pending_.Post([this, placement] { listener_->OnAdStarted(placement); });
  // The video may outlive this service (the objects go with their scene, the service
  // with its manager): the token tells it whether anyone still listens.
  video->Play([this, placement, life = std::weak_ptr<int>(life_)](bool watched) {
    if (life.expired()) return;
    playing_ = false;
    pending_.Post([this, placement, watched] {
      listener_->OnAdFinished(placement, watched ? AdResult::Finished : AdResult::Skipped);
      Load();
    });
  });
}

}  // namespace zanshin
