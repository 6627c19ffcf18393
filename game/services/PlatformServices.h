#pragma once
// The platform's game services and review prompt, behind interfaces of our own. The
// leaderboard and review managers talk only to these; a platform build hands them its
// providers. Without one they use the offline providers below, which sign nobody in,
// answer no scores and write each report and request to the trace.
//
//   GameServices::IsInitialized()                 signed in
//   GameServices::Initialize(done)                sign in; done(true) or done(false)
//   GameServices::ShowLeaderboardUI()             the platform's own leaderboard view
//   GameServices::ReportScore(board, value)       no completion handling
//   GameServices::LoadLocalUserScore(board, scoped, answer)
//                                                 the player's entry, or none
//   ReviewPrompt::RequestReview()                 the in-app review prompt (outcome unseen)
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
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(std::function<void(bool signedIn)> done) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ReportScore(const std::string& leaderboard, int64_t value) = 0;
  // `scoped`: the global user scope and weekly time scope; otherwise the platform's default.
  virtual void LoadLocalUserScore(const std::string& leaderboard, bool scoped, ScoreAnswer answer) = 0;
};

class ReviewPrompt {
 public:
  virtual ~ReviewPrompt() = default;
  virtual void RequestReview() = 0;
};

class OfflineGameServices : public GameServices {
 public:
  bool IsInitialized() const override { return false; }
  void Initialize(std::function<void(bool)> done) override;
  void ShowLeaderboardUI() override {}
  void ReportScore(const std::string& leaderboard, int64_t value) override;
  void LoadLocalUserScore(const std::string& leaderboard, bool scoped, ScoreAnswer answer) override;
};

class OfflineReviewPrompt : public ReviewPrompt {
 public:
  void RequestReview() override;
};

}  // namespace zanshin
