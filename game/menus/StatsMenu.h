#pragma once
// The statistics page of the menu screen, and the counters through which the rest
// of the game counts events into the statistics record.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace zanshin {

class StatsMenu : public engine::Component {
 public:
  // Editor: the swiped container of the menu pages and this page's scroll area.
  engine::Ref<engine::SceneObject> panelHolder;
  engine::Ref<engine::ScrollRect> scrollView;
  // Editor: the cue that more of the list lies below, shown until its end is in view.
  engine::Ref<engine::SceneObject> moreBelow;
  // The page is in view while panelHolder's local x lies strictly between these.
  float scrollMinX = -2500.0f;
  float scrollMaxX = -2700.0f;

  // Editor: one label per statistic.
  engine::Ref<engine::Text> highestScore, highestScoreNoRessurect, highestStreak, longestTimeSurvivied, totalRuns,
      timeOrbsCollected, coinsCollected, perfectKills, greatKills, okayKills, awfulKills, disgracefulKills,
      attackMisses, fatalAttacksDodged, ressurections, deaths, steelPlatesBroken, lapisLazuliPlatesBroken,
      realgarPlatesBroken, dragonTeardropsUsed, statuesUsed, totalEnemiesKilled, spinKilled, walkingKilled,
      dualStrkingKilled, runningKilled, jumpingDodged, chargingDodged, innocentsSaved;

  // Each adds 1 to its counter, which stops at the largest 64-bit value.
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

  // "H hr  M min  S sec", hours with thousands separators.
  static std::string FormatTimeSurvived(int64_t seconds);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  void DisplayStats();
  // Zeroes the statistics and the run record, then shows the zeros.
  void ResetStats();
  // The same from anywhere: through the page when one is registered, else on the
  // records alone (the reset button must not depend on the page being built).
  static void ResetStatsEverywhere();
};

}  // namespace zanshin
