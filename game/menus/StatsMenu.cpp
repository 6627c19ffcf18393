/*
 * Shows the stored counters as text and resets them. Labels and counters are matched by index
 * alone, so valueTexts must keep the counters' order; where the lengths differ, the extra entries
 * are ignored. Labels are rewritten on enabling and after a reset, not whenever a counter changes.
 */
#include "game/menus/StatsMenu.h"

#include "game/records/RecordSaver.h"

#include <limits>

#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"

namespace zanshin {

namespace {
StatsData& Stats() { return *StatsData::Instance(); }

void ResetRecords() {
  Stats().ResetStats();
  RecordSaver::MarkReset(RecordSaver::Reset::Stats);
  RunData::Instance()->ResetData();
}
}  // namespace

std::string StatsMenu::FormatTimeSurvived(int64_t t) {
  // 3725 seconds give 1 hr, 62 % 60 = 2 min and 5 sec.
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
  // With the defaults, -2600 scrolls while -2500 and -2700 do not; scrollMaxX is the lower bound.
  scroll->vertical = scrollMaxX < x && x < scrollMinX;
  if (auto* cue = moreBelow.get()) {
    // The position falls to 0 at the list's end; the small margin absorbs rounding that would keep
    // the cue lit.
    const bool more = scroll->verticalNormalizedPosition() > 0.001f;
    if (cue->activeSelf() != more) cue->SetActive(more);
  }
}

engine::Text* StatsMenu::ValueText(std::string_view key) const {
  const auto fields = StatsData::Counters();
  for (size_t i = 0; i < fields.size() && i < valueTexts.size(); ++i)
    if (key == fields[i].key) return valueTexts[i].get();
  return nullptr;
}

void StatsMenu::DisplayStats() {
  const StatsData& s = Stats();
  const auto fields = StatsData::Counters();
  for (size_t i = 0; i < fields.size() && i < valueTexts.size(); ++i) {
    engine::Text* t = valueTexts[i].get();
    if (!t) continue;
    const int64_t v = s.Value(fields[i]);
    t->text = fields[i].kind == StatsData::Kind::BestTime ? FormatTimeSurvived(v) : FormatN0(v);
  }
}

void StatsMenu::ResetStats() {
  ResetRecords();
  DisplayStats();
}

void StatsMenu::ResetStatsEverywhere() {
  // The page's own reset also redraws its labels, which the records alone cannot do.
  if (Manager<StatsMenu>())
    Manager<StatsMenu>()->ResetStats();
  else
    ResetRecords();
}

}  // namespace zanshin
