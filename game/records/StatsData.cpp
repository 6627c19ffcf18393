#include "game/records/StatsData.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace zanshin {

namespace {
std::unique_ptr<StatsData>& Slot() {
  static std::unique_ptr<StatsData> s;
  return s;
}
}  // namespace

void StatsData::Init() { Slot() = std::make_unique<StatsData>(); }

StatsData* StatsData::Instance() {
  if (!Slot()) Init();
  return Slot().get();
}

const std::array<StatsData::Field, 29>& StatsData::Fields() {
  static const std::array<Field, 29> fields{{
      {"highestScore", &StatsData::highestScore},
      {"highestScoreNoResurrection", &StatsData::highestScoreNoResurrection},
      {"highestStreak", &StatsData::highestStreak},
      {"longestTimeSurvived", &StatsData::longestTimeSurvived},
      {"totalRuns", &StatsData::totalRuns},
      {"timeOrbsCollected", &StatsData::timeOrbsCollected},
      {"coinsEarned", &StatsData::coinsEarned},
      {"perfectKills", &StatsData::perfectKills},
      {"greatKills", &StatsData::greatKills},
      {"okayKills", &StatsData::okayKills},
      {"awfulKills", &StatsData::awfulKills},
      {"disgracefulKills", &StatsData::disgracefulKills},
      {"attackMisses", &StatsData::attackMisses},
      {"fatalAttacksDodged", &StatsData::fatalAttacksDodged},
      {"resurrections", &StatsData::resurrections},
      {"deaths", &StatsData::deaths},
      {"steelPlatesBroken", &StatsData::steelPlatesBroken},
      {"lapisPlatesBroken", &StatsData::lapisPlatesBroken},
      {"realgarPlatesBroken", &StatsData::realgarPlatesBroken},
      {"dragonTeardropsUsed", &StatsData::dragonTeardropsUsed},
      {"statuesUsed", &StatsData::statuesUsed},
      {"totalEnemiesKilled", &StatsData::totalEnemiesKilled},
      {"spinningEnemiesKilled", &StatsData::spinningEnemiesKilled},
      {"walkingEnemiesKilled", &StatsData::walkingEnemiesKilled},
      {"dualStrikingEnemiesKilled", &StatsData::dualStrikingEnemiesKilled},
      {"runningEnemiesKilled", &StatsData::runningEnemiesKilled},
      {"fatalJumpingEnemiesDodged", &StatsData::fatalJumpingEnemiesDodged},
      {"fatalChargingEnemiesDodged", &StatsData::fatalChargingEnemiesDodged},
      {"innocentsSaved", &StatsData::innocentsSaved},
  }};
  return fields;
}

bool StatsData::Save() {
  auto batch = engine::Storage::Save().BeginBatch();
  AddTo(batch);
  if (batch.Commit()) return true;
  engine::Log::Warning("StatsData: the statistics could not be saved");
  return false;
}

void StatsData::AddTo(engine::SaveStorage::Batch& batch) const {
  for (const Field& f : Fields()) batch.SetLong(f.key, this->*f.member);
}

bool StatsData::Load() {
  engine::SaveStorage::Record record = engine::Storage::Save().ReadRecord();
  if (!record.Whole()) return false;
  record.QuietMissing();
  LoadFrom(record);
  if (std::string line = record.MissingLine("StatsData"); !line.empty()) engine::Log::Warning(line);
  return true;
}

void StatsData::LoadFrom(const engine::SaveStorage::Record& record) {
  for (const Field& f : Fields()) {
    int64_t v = record.GetLong(f.key);
    // A counter never goes below zero; a negative stored value is a damaged save.
    if (v < 0) {
      engine::Log::Warning(std::string("StatsData: negative ") + f.key + " read as 0");
      v = 0;
    }
    this->*f.member = v;
  }
}

void StatsData::ResetStats() {
  for (const Field& f : Fields()) this->*f.member = 0;
}

void StatsData::WriteState(nlohmann::json& out) const {
  for (const Field& f : Fields()) out[f.key] = this->*f.member;
}

}  // namespace zanshin
