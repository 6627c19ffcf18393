/*
 * Counts game events into the shared statistics record. The named Inc calls pass a storage key to
 * Raise(key), which looks up its table row and hands it to Raise(field), where the value changes.
 * Nothing is stored here: the new values stay in memory until the record is saved.
 */
#include "game/records/StatsCounters.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace zanshin {

namespace {
bool RaiseValue(int64_t& counter) {
  if (counter == std::numeric_limits<int64_t>::max()) return false;
  ++counter;
  return true;
}
}  // namespace

// The total follows only when the counter itself moved. A dodged jump takes
// fatalJumpingEnemiesDodged from 4 to 5 and fatalAttacksDodged from 9 to 10. A total already at
// its limit stays there, and the result is still true.
bool StatsCounters::Raise(const StatsData::Field& f) {
  StatsData& s = *StatsData::Instance();
  if (!RaiseValue(s.Value(f))) return false;
  if (f.total) RaiseValue(s.*f.total);
  return true;
}

bool StatsCounters::Raise(std::string_view key) {
  if (key.empty()) return false;
  if (const StatsData::Field* f = StatsData::FieldNamed(key)) return Raise(*f);
  engine::Log::Warning("StatsCounters: no statistic '" + std::string(key) + "'");
  return false;
}

void StatsCounters::IncSpinEnemiesKilled() { Raise("spinningEnemiesKilled"); }
void StatsCounters::IncWalkingEnemiesKilled() { Raise("walkingEnemiesKilled"); }
void StatsCounters::IncDualStrikingEnemiesKilled() { Raise("dualStrikingEnemiesKilled"); }
void StatsCounters::IncRunningEnemiesKilled() { Raise("runningEnemiesKilled"); }
void StatsCounters::IncJumpingEnemiesDodged() { Raise("fatalJumpingEnemiesDodged"); }
void StatsCounters::IncChargingEnemiesDodged() { Raise("fatalChargingEnemiesDodged"); }
void StatsCounters::IncCivilliansSaved() { Raise("innocentsSaved"); }
void StatsCounters::IncTimeOrbsCollected() { Raise("timeOrbsCollected"); }
void StatsCounters::IncAttackMisses() { Raise("attackMisses"); }
void StatsCounters::IncResurrections() { Raise("resurrections"); }
void StatsCounters::IncDeaths() { Raise("deaths"); }

}  // namespace zanshin
