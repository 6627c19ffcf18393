#include "game/records/StatsData.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "game/records/RecordSlot.h"

namespace zanshin {

void StatsData::Init() { RecordSlot<StatsData>() = std::make_unique<StatsData>(); }

StatsData* StatsData::Instance() {
  if (!RecordSlot<StatsData>()) Init();
  return RecordSlot<StatsData>().get();
}

std::span<const StatsData::Field> StatsData::Fields() {
  using enum Kind;
  static const Field fields[] = {
      {"highestScore", "Highest score", Best, &StatsData::highestScore},
      {"highestScoreNoResurrection", "Highest score without resurrecting", Best,
       &StatsData::highestScoreNoResurrection},
      {"highestStreak", "Highest streak", Best, &StatsData::highestStreak},
      {"longestTimeSurvived", "Longest time survived", BestTime, &StatsData::longestTimeSurvived},
      {"totalRuns", "Runs", Count, &StatsData::totalRuns},
      {"timeOrbsCollected", "Time orbs collected", Count, &StatsData::timeOrbsCollected},
      {"coinsEarned", "Coins earned", Count, &StatsData::coinsEarned},
      {"perfectKills", "Perfect kills", Count, &StatsData::perfectKills},
      {"greatKills", "Great kills", Count, &StatsData::greatKills},
      {"okayKills", "Okay kills", Count, &StatsData::okayKills},
      {"awfulKills", "Awful kills", Count, &StatsData::awfulKills},
      {"disgracefulKills", "Disgraceful kills", Count, &StatsData::disgracefulKills},
      {"attackMisses", "Missed strikes", Count, &StatsData::attackMisses},
      {"fatalAttacksDodged", "Fatal attacks dodged", Count, &StatsData::fatalAttacksDodged},
      {"resurrections", "Resurrections", Count, &StatsData::resurrections},
      {"deaths", "Deaths", Count, &StatsData::deaths},
      {"steelPlatesBroken", "Steel plates broken", Count, &StatsData::steelPlatesBroken},
      {"lapisPlatesBroken", "Lapis lazuli plates broken", Count, &StatsData::lapisPlatesBroken},
      {"realgarPlatesBroken", "Realgar plates broken", Count, &StatsData::realgarPlatesBroken},
      {"dragonTeardropsUsed", "Dragon teardrops used", Count, &StatsData::dragonTeardropsUsed},
      {"statuesUsed", "Statues used", Count, &StatsData::statuesUsed},
      {"totalEnemiesKilled", "Enemies killed", Count, &StatsData::totalEnemiesKilled},
      {"spinningEnemiesKilled", "Spinners killed", Count, &StatsData::spinningEnemiesKilled},
      {"walkingEnemiesKilled", "Walkers killed", Count, &StatsData::walkingEnemiesKilled},
      {"dualStrikingEnemiesKilled", "Double strikers killed", Count, &StatsData::dualStrikingEnemiesKilled},
      {"runningEnemiesKilled", "Runners killed", Count, &StatsData::runningEnemiesKilled},
      {"fatalJumpingEnemiesDodged", "Jump attacks dodged", Count, &StatsData::fatalJumpingEnemiesDodged,
       &StatsData::fatalAttacksDodged},
      {"fatalChargingEnemiesDodged", "Charges dodged", Count, &StatsData::fatalChargingEnemiesDodged,
       &StatsData::fatalAttacksDodged},
      {"innocentsSaved", "Innocents saved", Count, &StatsData::innocentsSaved},
  };
  return fields;
}

const StatsData::Field* StatsData::FieldNamed(std::string_view key) {
  for (const Field& f : Fields())
    if (key == f.key) return &f;
  return nullptr;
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
  const engine::SaveStorage::Record record = engine::Storage::Save().ReadRecord();
  if (!record.Whole()) return false;
  for (const Field& f : Fields()) {
    int64_t v = record.GetLong(f.key);
    // A counter never goes below zero; a negative stored value is a damaged save.
    if (v < 0) {
      engine::Log::Warning(std::string("StatsData: negative ") + f.key + " read as 0");
      v = 0;
    }
    this->*f.member = v;
  }
  return true;
}

void StatsData::FoldIn(const StatsData& earned) {
  for (const Field& f : Fields()) {
    int64_t& mine = this->*f.member;
    const int64_t theirs = earned.*f.member;
    if (f.kind != Kind::Count) {
      mine = std::max(mine, theirs);
    } else if (theirs > 0) {
      mine = theirs > INT64_MAX - mine ? INT64_MAX : mine + theirs;
    }
  }
}

void StatsData::ResetStats() {
  for (const Field& f : Fields()) this->*f.member = 0;
}

void StatsData::WriteState(nlohmann::json& out) const {
  for (const Field& f : Fields()) out[f.key] = this->*f.member;
}

}  // namespace zanshin
