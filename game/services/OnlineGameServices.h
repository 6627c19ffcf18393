#pragma once
// The game services of the online leaderboards (zanshin-server): the profile signs in
// with the secret token the server issued it (kept in online.json in the data folder,
// readable by the player alone, never traced or logged), each finished run's replay is
// sent for the server to prove by playing it back, and the page's ranks come from the
// server's boards. Every request runs on the provider's own worker; the answers reach
// the game on the main thread through DeliverCallbacks, a frame or more later. A server
// that is down or slow is one traced line: the sign-in fails, the page says the boards
// are unavailable, and the runs wait on the shelf (ReplayShelf) until it answers.
//
//   OnlineGameServices(serverUrl, profile, dataDir)
//   the GameServices calls (PlatformServices.h)
//   SubmitRun(replayFile)             queued; sent now or when the server answers again
//   Flush(seconds)                    waits for the worker's queue (tests, quitting)
#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "game/services/PlatformServices.h"

namespace zanshin {

class OnlineGameServices : public GameServices {
 public:
  OnlineGameServices(std::string serverUrl, std::string profile, std::filesystem::path dataDir);
  ~OnlineGameServices() override;

  // False while the server is known to be away (the page then says the boards are
  // unavailable); the worker looks again every half minute.
  bool CanSignIn() const override { return !away_; }
  bool IsInitialized() const override { return signedIn_; }
  std::string PlayerName() const override { return signedIn_ ? profile_ : std::string(); }
  void Initialize(std::function<void(bool signedIn, const std::string& why)> done) override;
  void ShowLeaderboardUI() override;
  // The server takes its board values from the proved replay, not from reports.
  void ReportScore(const std::string& leaderboard, int64_t value) override;
  void LoadLocalUserScore(const std::string& leaderboard, bool scoped, ScoreAnswer answer) override;
  void DeliverCallbacks() override;
  void SubmitRun(const std::filesystem::path& replayFile) override;

  bool Flush(double seconds);
  // What the server said of the runs sent so far: "accepted", "refused: why" or "pending".
  std::string LastVerdict() const;

 private:
  struct Net;
  using Job = std::function<void(Net&)>;
  void Post(Job job);
  void ToMain(std::function<void()> call);
  void Work();
  // The replays on the shelf not yet taken by the server, oldest first.
  void SendShelf(Net& net);

  std::string server_, profile_;
  std::filesystem::path dataDir_;
  bool signedIn_ = false;
  std::atomic<bool> away_{false};

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  int busy_ = 0;
  bool stop_ = false;
  std::vector<std::function<void()>> toMain_;
  std::string lastVerdict_;
  std::thread worker_;
};

}  // namespace zanshin
