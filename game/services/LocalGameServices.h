#pragma once
// The game services of a desktop: the leaderboards of this installation, kept in
// leaderboards.db in the data folder, ranking the players' profiles against each
// other. It behaves as a platform's service does in all the game can see: it signs
// the profile in (or fails to, when told to fail or when its store is out of
// reach), answers on a later frame than the call, drops reports while signed
// out, and ranks the player's best among every profile's best.
//
//   LocalGameServices(profile, failToStart)
//   the GameServices calls (PlatformServices.h)
//   Top(board, count, scoped)        the board's best profiles, for the leaderboard view
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/ScoreStore.h"
#include "game/services/PlatformServices.h"

namespace zanshin {

class LocalGameServices : public GameServices {
 public:
  // The weekly time scope: reports of the last seven days.
  static constexpr long kWeekSeconds = 7L * 24 * 60 * 60;

  LocalGameServices(std::string profile, bool failToStart);

  bool CanSignIn() const override { return !failToStart_; }
  bool IsInitialized() const override { return signedIn_; }
  std::string PlayerName() const override { return signedIn_ ? profile_ : std::string(); }
  void Initialize(std::function<void(bool signedIn, const std::string& why)> done) override;
  void ShowLeaderboardUI() override;
  void ReportScore(const std::string& leaderboard, int64_t value) override;
  // Answered from the store as it is when the answer is delivered, so a report
  // made in between is counted, as a server that took it first would.
  void LoadLocalUserScore(const std::string& leaderboard, bool scoped, ScoreAnswer answer) override;
  void DeliverCallbacks() override;

  std::vector<engine::ScoreStore::Best> Top(const std::string& leaderboard, int count, bool scoped);
  // Shows the leaderboard view, true when it could; the screen that draws one sets it.
  void SetViewOpener(std::function<bool()> opener) { viewOpener_ = std::move(opener); }

 private:
  void SignInNow(const std::function<void(bool, const std::string&)>& done);

  std::string profile_;
  bool failToStart_;
  bool signedIn_ = false;
  PendingCallbacks pending_;
  std::function<bool()> viewOpener_;
};

}  // namespace zanshin
