#include "game/menus/StatsMenu.h"

#include <limits>

#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"

namespace zanshin {

namespace {
// True when the counter moved.
bool Raise(int64_t& counter) {
  if (counter == std::numeric_limits<int64_t>::max()) return false;
  ++counter;
  return true;
}

StatsData& Stats() { return *StatsData::Instance(); }

void ResetRecords() {
  Stats().ResetStats();
  RunData::Instance()->ResetData();
}
}  // namespace

void StatsMenu::IncSpinEnemiesKilled() { Raise(Stats().spinningEnemiesKilled); }
void StatsMenu::IncWalkingEnemiesKilled() { Raise(Stats().walkingEnemiesKilled); }
void StatsMenu::IncDualStrikingEnemiesKilled() { Raise(Stats().dualStrikingEnemiesKilled); }
void StatsMenu::IncRunningEnemiesKilled() { Raise(Stats().runningEnemiesKilled); }
void StatsMenu::IncJumpingEnemiesDodged() {
  if (Raise(Stats().fatalJumpingEnemiesDodged)) Raise(Stats().fatalAttacksDodged);
}
void StatsMenu::IncChargingEnemiesDodged() {
  if (Raise(Stats().fatalChargingEnemiesDodged)) Raise(Stats().fatalAttacksDodged);
}
void StatsMenu::IncCivilliansSaved() { Raise(Stats().innocentsSaved); }
void StatsMenu::IncTimeOrbsCollected() { Raise(Stats().timeOrbsCollected); }
void StatsMenu::IncAttackMisses() { Raise(Stats().attackMisses); }
void StatsMenu::IncResurrections() { Raise(Stats().resurrections); }
void StatsMenu::IncDeaths() { Raise(Stats().deaths); }

std::string StatsMenu::FormatTimeSurvived(int64_t t) {
  return FormatN0(t / 3600) + " hr  " + std::to_string((t / 60) % 60) + " min  " + std::to_string(t % 60) + " sec";
}

void StatsMenu::Awake() { RegisterFirst(this); }

void StatsMenu::OnDestroy() { ReleaseManager(this); }

void StatsMenu::OnEnable() { DisplayStats(); }

void StatsMenu::Update() {
  auto* holder = panelHolder.get();
  auto* scroll = scrollView.get();
  if (!holder || !scroll) return;
  // Only the page in view scrolls, so swipes between pages are not taken as scrolls.
  const float x = holder->transform.localPosition.x;
  scroll->vertical = scrollMaxX < x && x < scrollMinX;
  if (auto* cue = moreBelow.get()) {
    const bool more = scroll->verticalNormalizedPosition() > 0.001f;
    if (cue->activeSelf() != more) cue->SetActive(more);
  }
}

void StatsMenu::DisplayStats() {
  const StatsData& s = Stats();
  struct Row {
    const engine::Ref<engine::Text>& label;
    int64_t value;
  };
  const Row rows[] = {
      {highestScore, s.highestScore},
      {highestScoreNoRessurect, s.highestScoreNoResurrection},
      {highestStreak, s.highestStreak},
      {totalRuns, s.totalRuns},
      {timeOrbsCollected, s.timeOrbsCollected},
      {coinsCollected, s.coinsEarned},
      {perfectKills, s.perfectKills},
      {greatKills, s.greatKills},
      {okayKills, s.okayKills},
      {awfulKills, s.awfulKills},
      {disgracefulKills, s.disgracefulKills},
      {attackMisses, s.attackMisses},
      {fatalAttacksDodged, s.fatalAttacksDodged},
      {ressurections, s.resurrections},
      {deaths, s.deaths},
      {steelPlatesBroken, s.steelPlatesBroken},
      {lapisLazuliPlatesBroken, s.lapisPlatesBroken},
      {realgarPlatesBroken, s.realgarPlatesBroken},
      {statuesUsed, s.statuesUsed},
      {dragonTeardropsUsed, s.dragonTeardropsUsed},
      {totalEnemiesKilled, s.totalEnemiesKilled},
      {spinKilled, s.spinningEnemiesKilled},
      {walkingKilled, s.walkingEnemiesKilled},
      {dualStrkingKilled, s.dualStrikingEnemiesKilled},
      {runningKilled, s.runningEnemiesKilled},
      {jumpingDodged, s.fatalJumpingEnemiesDodged},
      {chargingDodged, s.fatalChargingEnemiesDodged},
      {innocentsSaved, s.innocentsSaved},
  };
  for (const Row& r : rows)
    if (auto* t = r.label.get()) t->text = FormatN0(r.value);
  if (auto* t = longestTimeSurvivied.get()) t->text = FormatTimeSurvived(s.longestTimeSurvived);
}

void StatsMenu::ResetStats() {
  ResetRecords();
  DisplayStats();
}

void StatsMenu::ResetStatsEverywhere() {
  if (Manager<StatsMenu>())
    Manager<StatsMenu>()->ResetStats();
  else
    ResetRecords();
}

}  // namespace zanshin
