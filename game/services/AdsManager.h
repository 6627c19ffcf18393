#pragma once
// The rewarded-video manager, alive for the whole run of the application: it starts
// the ad service, shows the double-coins video when asked, holds the game's audio
// while the video plays and pays the reward when the video was watched to the end.
// It also keeps the death counter that governs the gift resurrection: the death menu
// adds one each time it opens and the gift resurrection resets it. Not stored.
//
// The service's callbacks are handed over in this manager's frame tick, so they come
// on a later frame than the calls that caused them. One video at a time, and none for
// a run whose coins were doubled already; a wait for a video ends with the results
// screen that asked for it.
//
//   Manager<AdsManager>()    the one manager (the first one wins and survives scene loads)
//   PlayRewardedAd()         show the rewarded placement once it is ready
//   IsRewardAvailable()      a video can be shown now (the results screen offers it then)
//   deathCounter             death menus opened since the last gift resurrection
//   deathCounterThreshold    the gift is offered only once deathCounter exceeds it
//   listener callbacks       OnInitializationComplete/Failed, OnAdReady, OnAdError,
//                            OnAdStarted, OnAdFinished
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/services/PlatformServices.h"

namespace zanshin {

class AdsManager : public engine::Component, public AdListener {
 public:
  enum class Phase { Idle, Waiting, Showing };

  bool isTargetGoogleStore = true;
  bool isTestAd = true;
  std::string appleGameID = "zanshin-apple";
  std::string googleGameID = "zanshin-google";
  std::string rewardedVideoAd = "rewardedVideo";
  int32_t deathCounterThreshold = 3;
  int32_t deathCounter = 0;

  // The platform's ad service, handed over before the first frame; none: no video.
  void SetService(std::unique_ptr<AdService> service);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void PlayRewardedAd();
  bool IsRewardAvailable() const;
  Phase phase() const { return phase_; }

  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& message) override;
  void OnAdReady(const std::string& placement) override;
  void OnAdError(const std::string& message) override;
  void OnAdStarted(const std::string& placement) override;
  void OnAdFinished(const std::string& placement, AdResult result) override;

  std::string_view StateKey() const override { return registered_ ? "AdsManager" : ""; }
  void WriteState(nlohmann::json& out) const override;

 private:
  enum class Service { Starting, Started, Failed };
  engine::Routine ShowWhenReady();
  std::unique_ptr<AdService> service_;
  bool registered_ = false;
  Service state_ = Service::Starting;
  Phase phase_ = Phase::Idle;
};

}  // namespace zanshin
