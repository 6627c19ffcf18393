/*
 * Keeps the lifetime statistics in one shared record driven by a table of fields. Fields() lists
 * the built-in counters and Counters() appends those the tuning adds; loading, saving, merging and
 * the JSON dump all walk that longer list. Value() hides where a number lives: in a member for a
 * built-in counter, in extra_ for an added one. Save() writes the values as they stand, while
 * RecordSaver merges them with the stored ones first and uses AddTo() to join its own transaction.
 */
#include "game/records/StatsData.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "game/records/RecordSlot.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"

namespace zanshin {

void StatsData::Init() { RecordSlot<StatsData>() = std::make_unique<StatsData>(); }

StatsData* StatsData::Instance() {
  if (!RecordSlot<StatsData>()) Init();
  return RecordSlot<StatsData>().get();
}

// Each row gives the storage key, the label, the kind and, for the two dodge counters, the total
// raised with them. Changing a key cuts the counter off from its saved value. The kind also steers
// RecordSaver's merge: with 10 stored, 7 as the base and 9 now, a Count becomes 10 + (9 - 7) = 12,
// while a best stays at 10.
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

// Built once, on the first call, so the tuning must be in place by then; later changes to it are
// not seen.
std::span<const StatsData::Field> StatsData::Counters() {
  static const std::vector<Field> all = [] {
    // A deque does not move its elements when it grows at the end, so the c_str() pointers kept in
    // the fields stay valid. In a vector, growth could move short strings and leave those pointers
    // dangling.
    std::vector<Field> out(Fields().begin(), Fields().end());
    // The texts of the added counters live as long as the table.
    static std::deque<std::string> text;
    const nlohmann::json& t = Tuning("statistics");
    const nlohmann::json* rows = t.is_object() && t.contains("counters") ? &t["counters"] : nullptr;
    if (!rows || !rows->is_array()) return out;
    int extra = 0;
    for (size_t i = 0; i < rows->size(); ++i) {
      const DefReader r((*rows)[i], "statistics.counters[" + std::to_string(i) + "]");
      std::string key, label, kind = "count";
      r.Read("key", key);
      r.Read("label", label);
      r.Read("kind", kind);
      // The check runs against `out`, which holds the built-in fields and the rows accepted so
      // far, so the first of two rows with the same key wins.
      bool taken = key.empty();
      for (const Field& f : out) taken = taken || key == f.key;
      if (taken || label.empty() || (kind != "count" && kind != "best")) {
        engine::Log::Warning("Tuning: statistics.counters[" + std::to_string(i) +
                             "] needs a key of its own, a label and a kind (count or best); left out");
        continue;
      }
      Field f{text.emplace_back(key).c_str(), text.emplace_back(label).c_str(),
              kind == "best" ? Kind::Best : Kind::Count, nullptr};
      // Counts accepted rows only: if row 1 of three is left out, rows 0 and 2 get slots 0 and 1.
      // The slot is just a place in memory. Saves go by key, so reordering the rows does not mix
      // up stored values.
      f.extra = extra++;
      out.push_back(f);
    }
    return out;
  }();
  return all;
}

const StatsData::Field* StatsData::FieldNamed(std::string_view key) {
  for (const Field& f : Counters())
    if (key == f.key) return &f;
  return nullptr;
}

// Grows extra_ up to the asked slot, filling with zeros. That growth can invalidate a reference
// returned earlier for another added counter, so don't hold one across calls.
int64_t& StatsData::Value(const Field& f) {
  if (f.member) return this->*f.member;
  if (extra_.size() <= static_cast<size_t>(f.extra)) extra_.resize(static_cast<size_t>(f.extra) + 1, 0);
  return extra_[static_cast<size_t>(f.extra)];
}

// Cannot grow extra_, so a slot not yet reached reads as 0.
int64_t StatsData::Value(const Field& f) const {
  if (f.member) return this->*f.member;
  return static_cast<size_t>(f.extra) < extra_.size() ? extra_[static_cast<size_t>(f.extra)] : 0;
}

bool StatsData::Save() {
  auto batch = engine::Storage::Save().BeginBatch();
  AddTo(batch);
  if (batch.Commit()) return true;
  engine::Log::Warning("StatsData: the statistics could not be saved");
  return false;
}

void StatsData::AddTo(engine::SaveStorage::Batch& batch) const {
  for (const Field& f : Counters()) batch.SetLong(f.key, Value(f));
}

bool StatsData::Load() {
  engine::SaveStorage::Record record = engine::Storage::Save().ReadRecord();
  // Leaves before any counter is touched, so the values in memory survive a failed read.
  if (!record.Whole()) return false;
  record.QuietMissing();
  LoadFrom(record);
  if (std::string line = record.MissingLine("StatsData"); !line.empty()) engine::Log::Warning(line);
  return true;
}

void StatsData::LoadFrom(const engine::SaveStorage::Record& record) {
  for (const Field& f : Counters()) {
    int64_t v = record.GetLong(f.key);
    // A counter never goes below zero; a negative stored value is a damaged save.
    if (v < 0) {
      engine::Log::Warning(std::string("StatsData: negative ") + f.key + " read as 0");
      v = 0;
    }
    Value(f) = v;
  }
}

// Walks Fields() and not Counters(), since added counters have a null member pointer. Those are
// dropped with extra_ and read as 0 afterwards. Only memory changes here; RecordSaver takes a
// counter below its base as a reset and then stores the statistics without merging.
void StatsData::ResetStats() {
  for (const Field& f : Fields()) this->*f.member = 0;
  extra_.clear();
}

// Sets its keys one by one, so other keys already in `out` remain.
void StatsData::WriteState(nlohmann::json& out) const {
  for (const Field& f : Counters()) out[f.key] = Value(f);
}

}  // namespace zanshin
