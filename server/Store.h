#pragma once
// What the server keeps: profiles (a name and the hash of its secret token), runs
// (each submitted replay once, with its claim and its verdict) and the board entries
// that verified runs earned. One schema and one set of queries on SQLite and
// PostgreSQL (the tables' few engine words aside); values are always bound.
//
//   Store(db)                                  creates the tables when missing
//   Register(name) -> token or nullopt         a new profile; the token is shown once
//   Authenticate(name, token)                  the token is the profile's
//   AddRun(profile, replayHash, replay, claim) -> id, or nullopt when submitted before
//   ClaimPending(worker, max)                  runs to verify, each taken by one worker
//   Verdict(id, accepted, reason, results)     a run's outcome; an accepted run's board
//                                              entries are written in the same transaction
//   Run(id), Replay(id)
//   Top(board, since, count, offset), Around(board, since, name, count), Ranks(name, since)
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/Db.h"

namespace zanshin::server {

struct Board {
  const char* name;  // the game's board name
  const char* key;   // the claim's field
};
// The five boards, in the game's order.
inline constexpr Board kBoards[] = {{"Highest Score", "score"},
                                    {"Highest Score (No Resurrect)", "scoreNoResurrect"},
                                    {"Highest Streak", "streak"},
                                    {"Perfect Kills", "perfectKills"},
                                    {"Best Time Survived", "timeSurvived"}};
const Board* FindBoard(const std::string& name);

struct Standing {
  long long rank = 0;
  std::string name;
  long long value = 0;
  long long run = 0;  // the run that set it (its replay can be fetched)
};

struct RunRecord {
  long long id = 0;
  std::string profile, status, reason;
  nlohmann::json claim, results;
};

class Store {
 public:
  explicit Store(Db& db);

  std::optional<std::string> Register(const std::string& name);
  bool Authenticate(const std::string& name, const std::string& token);
  std::optional<long long> AddRun(const std::string& profile, const std::string& replayHash, const std::string& replay,
                                  const nlohmann::json& claim, long long now);
  std::vector<long long> ClaimPending(const std::string& worker, int max, long long now);
  void Verdict(long long id, bool accepted, const std::string& reason, const nlohmann::json& results, long long now);
  std::optional<RunRecord> Run(long long id);
  // An accepted run's replay (what anyone may download).
  std::optional<std::string> Replay(long long id);
  // A run's replay and claim whatever its state (for its verifier).
  std::optional<std::pair<std::string, nlohmann::json>> ForVerifying(long long id);

  std::vector<Standing> Top(const Board& board, long long since, int count, int offset);
  std::vector<Standing> Around(const Board& board, long long since, const std::string& name, int count);
  std::optional<Standing> StandingOf(const Board& board, long long since, const std::string& name);

 private:
  long long RankOf(const Board& board, long long since, long long value);
  Db& db_;
};

// The token's stored form: libsodium's BLAKE2b of a 256-bit random secret, in hex.
std::string TokenHash(const std::string& token);

}  // namespace zanshin::server
