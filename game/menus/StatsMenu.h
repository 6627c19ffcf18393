#pragma once
// The statistics page of the menu screen. The counters it shares with the rest of
// the game live in records/ (StatsCounters), reached here as StatsMenu::Inc....
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/records/StatsCounters.h"

namespace zanshin {

class StatsMenu : public engine::Component, public StatsCounters {
 public:
  // Editor: the swiped container of the menu pages and this page's scroll area.
  engine::Ref<engine::SceneObject> panelHolder;
  engine::Ref<engine::ScrollRect> scrollView;
  // Editor: the cue that more of the list lies below, shown until its end is in view.
  engine::Ref<engine::SceneObject> moreBelow;
  // The page is in view while panelHolder's local x lies strictly between these.
  float scrollMinX = -2500.0f;
  float scrollMaxX = -2700.0f;

  // Editor: one value label per statistic, in the order of StatsData::Counters().
  std::vector<engine::Ref<engine::Text>> valueTexts;
  // The value label of the statistic stored under `key`; nullptr for none.
  engine::Text* ValueText(std::string_view key) const;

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
