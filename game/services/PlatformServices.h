#pragma once
// The platform's game services and review prompt, behind interfaces of our own. The
// leaderboard and review managers talk only to these; a platform build hands them its
// providers. The game services' desktop provider is LocalGameServices; the review
// prompt's is the offline one below, which writes each request to the trace.
//
//   GameServices::CanSignIn()                     false when the service failed to start
//   GameServices::IsInitialized()                 signed in
//   GameServices::PlayerName()                    the signed-in player's name, or empty
//   GameServices::Initialize(done)                sign in; done(true) or done(false)
//   GameServices::ShowLeaderboardUI()             the platform's own leaderboard view
//   GameServices::ReportScore(board, value)       no completion handling
//   GameServices::LoadLocalUserScore(board, scoped, answer)
//                                                 the player's entry, or none
//   GameServices::DeliverCallbacks()              once a frame: the answers that are due
//   Every answer comes on a later frame than its call, never inside it.
//   ReviewPrompt::RequestReview()                 the in-app review prompt (outcome unseen)
//   AdService::Initialize(gameId, testMode, listener)
//   AdService::IsReady(placement), Show(placement)
//                                                 the video-ad service; the listener hears
//                                                 ready, error, started and finished
//   RewardReceiver::DoubleCoins()                 where a watched reward video pays (the
//                                                 results screen, Manager<RewardReceiver>())
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zanshin {

struct LeaderboardScore {
  int64_t value = 0;
  int32_t rank = 0;
};

class GameServices {
 public:
  using ScoreAnswer = std::function<void(const std::string& leaderboard, std::optional<LeaderboardScore>)>;
  virtual ~GameServices() = default;
  virtual bool CanSignIn() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual std::string PlayerName() const = 0;
  virtual void Initialize(std::function<void(bool signedIn)> done) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ReportScore(const std::string& leaderboard, int64_t value) = 0;
  // `scoped`: the global user scope and weekly time scope; otherwise the platform's default.
  virtual void LoadLocalUserScore(const std::string& leaderboard, bool scoped, ScoreAnswer answer) = 0;
  // Runs the answers due this frame, on the main thread.
  virtual void DeliverCallbacks() = 0;
};

class ReviewPrompt {
 public:
  virtual ~ReviewPrompt() = default;
  virtual void RequestReview() = 0;
};

enum class AdResult { Failed, Skipped, Finished };

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void OnAdReady(const std::string& placement) = 0;
  virtual void OnAdError(const std::string& message) = 0;
  virtual void OnAdStarted(const std::string& placement) = 0;
  virtual void OnAdFinished(const std::string& placement, AdResult result) = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;
  // The listener outlives the service's calls to it (the ads manager lives as long as the game).
  virtual void Initialize(const std::string& gameId, bool testMode, AdListener* listener) = 0;
  virtual bool IsReady(const std::string& placement) = 0;
  virtual void Show(const std::string& placement) = 0;
};

class RewardReceiver {
 public:
  virtual ~RewardReceiver() = default;
  virtual void DoubleCoins() = 0;
};

class OfflineReviewPrompt : public ReviewPrompt {
 public:
  void RequestReview() override;
};

// No ad network: outside test mode no video is ever ready (the offer just waits, as
// with no fill). In test mode a shown video "plays" at once and is reported watched,
// so the desktop build's reward can be tried; each step goes to the trace.
class OfflineAdService : public AdService {
 public:
  void Initialize(const std::string& gameId, bool testMode, AdListener* listener) override;
  bool IsReady(const std::string& placement) override;
  void Show(const std::string& placement) override;

 private:
  bool testMode_ = false;
  AdListener* listener_ = nullptr;
};

}  // namespace zanshin
