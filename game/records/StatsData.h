#pragma once
// The statistics record: 29 lifetime counters, stored in the save storage under
// their field names.
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "engine/storage/SaveStorage.h"

namespace zanshin {

class StatsData {
 public:
  int64_t highestScore = 0;
  int64_t highestScoreNoResurrection = 0;
  int64_t highestStreak = 0;
  int64_t longestTimeSurvived = 0;
  int64_t totalRuns = 0;
  int64_t timeOrbsCollected = 0;
  int64_t coinsEarned = 0;
  int64_t perfectKills = 0;
  int64_t greatKills = 0;
  int64_t okayKills = 0;
  int64_t awfulKills = 0;
  int64_t disgracefulKills = 0;
  int64_t attackMisses = 0;
  int64_t fatalAttacksDodged = 0;
  int64_t resurrections = 0;
  int64_t deaths = 0;
  int64_t steelPlatesBroken = 0;
  int64_t lapisPlatesBroken = 0;
  int64_t realgarPlatesBroken = 0;
  int64_t dragonTeardropsUsed = 0;
  int64_t statuesUsed = 0;
  int64_t totalEnemiesKilled = 0;
  int64_t spinningEnemiesKilled = 0;
  int64_t walkingEnemiesKilled = 0;
  int64_t dualStrikingEnemiesKilled = 0;
  int64_t runningEnemiesKilled = 0;
  int64_t fatalJumpingEnemiesDodged = 0;
  int64_t fatalChargingEnemiesDodged = 0;
  int64_t innocentsSaved = 0;

  struct Field {
    const char* key;
    int64_t StatsData::*member;
  };
  // Every counter with its storage key, in declaration order (the save and load order).
  static const std::array<Field, 29>& Fields();

  // Loads the authored record ("Data/StatsData") at application start.
  static void Init();
  static StatsData* Instance();

  // One transaction with all 29 keys; false when nothing was written.
  bool Save();
  // Reads all 29 keys in one transaction. False (and the record untouched) when
  // the save file is there but could not be read.
  bool Load();
  // The same from a record already read.
  void LoadFrom(const engine::SaveStorage::Record& record);
  // The 29 keys added to a batch that other records join.
  void AddTo(engine::SaveStorage::Batch& batch) const;
  void ResetStats();

  void WriteState(nlohmann::json& out) const;
};

}  // namespace zanshin
