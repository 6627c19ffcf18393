#pragma once
// The counters through which the game counts events into the statistics record.
// Each adds 1 to its counter (and to the total the table gives it), stopping at the
// largest 64-bit value. The statistics page reaches the same calls as StatsMenu::Inc...
//
//   Raise(member)               a counter of the record
//   Raise(key)                  a counter by its storage key (an enemy kind's statistic)
//   IncDeaths() ...             the named counters of the game's events
#include <cstdint>
#include <string_view>

#include "game/records/StatsData.h"

namespace zanshin {

class StatsCounters {
 public:
  // True when the counter moved.
  static bool Raise(const StatsData::Field& field);
  // False, with one warning, for a key the record does not hold; "" counts nothing.
  static bool Raise(std::string_view key);

  static void IncSpinEnemiesKilled();
  static void IncWalkingEnemiesKilled();
  static void IncDualStrikingEnemiesKilled();
  static void IncRunningEnemiesKilled();
  static void IncJumpingEnemiesDodged();
  static void IncChargingEnemiesDodged();
  static void IncCivilliansSaved();
  static void IncTimeOrbsCollected();
  static void IncAttackMisses();
  static void IncResurrections();
  static void IncDeaths();
};

}  // namespace zanshin
