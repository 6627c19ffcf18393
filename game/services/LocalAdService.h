#pragma once
// The video-ad provider of a build without an ad network: it plays the game's own
// rewarded video (RewardedVideo) and answers as an ad service does, each callback on a
// later frame: started, then the placement ready one frame on; shown, the video's
// start and, once it is closed, its end (finished when watched to the end, skipped
// when closed early, failed when it could not be shown), and the next video ready a
// frame after that. Only the game's placement is served.
//
// With `noFill` (ads switched off) the service starts but never has a video ready,
// as a network without fill.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/services/PlatformServices.h"
#include "game/services/RewardedVideo.h"

namespace zanshin {

class LocalAdService : public AdService {
 public:
  // Builds the video's objects in the current scene when none are there.
  using VideoBuilder = std::function<RewardedVideo*()>;
  static constexpr const char* kPlacement = "rewardedVideo";

  LocalAdService(VideoBuilder build, bool noFill);

  void Initialize(const std::string& gameId, bool testMode, AdListener* listener) override;
  bool IsReady(const std::string& placement) override;
  void Show(const std::string& placement) override;
  void DeliverCallbacks() override { pending_.Deliver(); }

 private:
  void Load();
  VideoBuilder build_;
  bool noFill_ = false;
  bool testMode_ = false;
  AdListener* listener_ = nullptr;
  bool started_ = false;
  bool loaded_ = false;
  bool playing_ = false;
  engine::Ref<RewardedVideo> video_;
  PendingCallbacks pending_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace zanshin
