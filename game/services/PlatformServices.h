#pragma once
// The platform's game services, video ads and review prompt, behind interfaces of our
// own. The managers talk only to these; a provider is chosen once at start-up
// (ServiceProviders.h). Callbacks arrive as a real service's do: on the main thread, on
// a later frame than the call that caused them, never inside it. The game services'
// desktop provider is LocalGameServices.
//
//   GameServices::CanSignIn()                     false when the service failed to start
//   GameServices::IsInitialized()                 signed in
//   GameServices::PlayerName()                    the signed-in player's name, or empty
//   GameServices::Initialize(done)                sign in; done(true, "") or done(false, why)
//   GameServices::ShowLeaderboardUI()             the platform's own leaderboard view
//   GameServices::ReportScore(board, value)       no completion handling
//   GameServices::LoadLocalUserScore(board, scoped, answer)
//                                                 the player's entry, or none
//   GameServices::SubmitRun(replayFile)           a finished run's replay, being written to
//                                                 the shelf (ReplayShelf); a service that
//                                                 proves scores sends it
//   ReviewPrompt::Initialize(done)                start; done(ok, why) on a later frame
//   ReviewPrompt::RequestReview()                 the in-app review prompt (outcome unseen)
//   AdService::Initialize(gameId, testMode, listener)
//   AdService::IsReady(placement), Show(placement)
//                                                 the video-ad service; the listener hears
//                                                 started or failed, ready, error, started
//                                                 and finished
//   DeliverCallbacks()                            once a frame, from the manager's tick:
//                                                 what happened since, told now
//   RewardReceiver::DoubleCoins()                 where a watched reward video pays (the
//                                                 results screen, Manager<RewardReceiver>())
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // `done` arrives from a later DeliverCallbacks().
  virtual void Initialize(std::function<void(bool signedIn, const std::string& why)> done) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ReportScore(const std::string& leaderboard, int64_t value) = 0;
  // `scoped`: the global user scope and weekly time scope; otherwise the platform's default.
  virtual void LoadLocalUserScore(const std::string& leaderboard, bool scoped, ScoreAnswer answer) = 0;
  // Runs the answers due this frame, on the main thread.
  virtual void DeliverCallbacks() = 0;
  // The local boards take the five reports as they come and need no proof.
  virtual void SubmitRun(const std::filesystem::path& /*replayFile*/) {}
};

class ReviewPrompt {
 public:
  virtual ~ReviewPrompt() = default;
  // `done(ok, why)` arrives from a later DeliverCallbacks().
  virtual void Initialize(std::function<void(bool ok, const std::string& why)> done) = 0;
  virtual void RequestReview() = 0;
  virtual void DeliverCallbacks() = 0;
};

enum class AdResult { Failed, Skipped, Finished };

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(const std::string& message) = 0;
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
  virtual void DeliverCallbacks() = 0;
};

class RewardReceiver {
 public:
  virtual ~RewardReceiver() = default;
  virtual void DoubleCoins() = 0;
};

// Calls a provider owes its listener, kept until a delivery on a later frame than the
// one they were posted in: a chain of callbacks takes a frame a step.
class PendingCallbacks {
 public:
  void Post(std::function<void()> call);
  void Deliver();
  bool empty() const { return calls_.empty(); }

 private:
  struct Call {
    long long frame;
    std::function<void()> call;
  };
  std::vector<Call> calls_;
};

// A provider that could not start, told once to the log and the trace as
// {"kind":"service","name":<service>,"started":false,"message":<why>} (and a start
// as "started":true).
void TraceServiceStart(std::string_view service, bool started, const std::string& message = {});

}  // namespace zanshin
