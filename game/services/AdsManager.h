#pragma once
// The rewarded-video manager, alive for the whole run of the application: it starts
// the ad service, shows the double-coins video when asked, holds the game's audio
// while the video plays and pays the reward when the video was watched to the end.
// It also keeps the death counter that governs the gift resurrection: the death menu
// adds one each time it opens and the gift resurrection resets it. Not stored.
//
//   Manager<AdsManager>()    the one manager (the first one wins and survives scene loads)
//   PlayRewardedAd()         show the rewarded placement once it is ready
//   deathCounter             death menus opened since the last gift resurrection
//   deathCounterThreshold    the gift is offered only once deathCounter exceeds it
//   listener callbacks       OnAdReady, OnAdError, OnAdStarted, OnAdFinished
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/services/PlatformServices.h"

namespace zanshin {

class AdsManager : public engine::Component, public AdListener {
 public:
  bool isTargetGoogleStore = true;
  // No ad network is built in yet: test mode lets the offline service "play" the video.
  bool isTestAd = true;
  std::string appleGameID = "zanshin-apple";
  std::string googleGameID = "zanshin-google";
  std::string rewardedVideoAd = "rewardedVideo";
  int32_t deathCounterThreshold = 3;
  int32_t deathCounter = 0;

  // The platform's ad service; the offline one unless a platform build sets one first.
  void SetService(std::unique_ptr<AdService> service);

  void Start() override;
  void OnDestroy() override;

  void PlayRewardedAd();

  void OnAdReady(const std::string& placement) override;
  void OnAdError(const std::string& message) override;
  void OnAdStarted(const std::string& placement) override;
  void OnAdFinished(const std::string& placement, AdResult result) override;

  std::string_view StateKey() const override { return registered_ ? "AdsManager" : ""; }
  void WriteState(nlohmann::json& out) const override;

 private:
  engine::Routine ShowWhenReady();
  std::unique_ptr<AdService> service_ = std::make_unique<OfflineAdService>();
  bool registered_ = false;
  bool isShowing_ = false;
};

}  // namespace zanshin
