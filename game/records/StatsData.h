#pragma once
// The statistics record: the lifetime counters, stored in the save storage under
// their field names. Counters() is the one table of them (key, the statistics page's
// label, how it adds up); the save, the page, the fold and the state dump read it.
// A new counter is a row of assets/tuning/statistics.json ("counters").
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string_view>
#include <vector>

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

  // How a counter adds up: a count, or a best kept as the larger (a time of them
  // shown in hours, minutes and seconds).
  enum class Kind { Count, Best, BestTime };
  struct Field {
    const char* key;    // the storage key and the state dump's
    const char* label;  // the statistics page's caption
    Kind kind;
    int64_t StatsData::*member;
    // A total this counter also raises when it moves (a dodge of a kind raises all dodges).
    int64_t StatsData::*total = nullptr;
    // A counter the tuning adds (assets/tuning/statistics.json) has no member: its
    // place among the added ones.
    int extra = -1;
  };
  // The record's own counters, in declaration order.
  static std::span<const Field> Fields();
  // Those and then the counters the tuning adds: the save, load, page and dump order.
  static std::span<const Field> Counters();
  // The counter stored under `key`; nullptr for none.
  static const Field* FieldNamed(std::string_view key);
  // A counter's value in this record.
  int64_t& Value(const Field& f);
  int64_t Value(const Field& f) const;

  // Loads the authored record ("Data/StatsData") at application start.
  static void Init();
  static StatsData* Instance();

  // One transaction with every key; false when nothing was written.
  bool Save();
  // Reads every key in one transaction. False (and the record untouched) when
  // the save file is there but could not be read.
  bool Load();
  // The same from a record already read.
  void LoadFrom(const engine::SaveStorage::Record& record);
  // Every key added to a batch that other records join.
  void AddTo(engine::SaveStorage::Batch& batch) const;
  void ResetStats();

  void WriteState(nlohmann::json& out) const;

 private:
  std::vector<int64_t> extra_;  // the added counters' values
};

}  // namespace zanshin
