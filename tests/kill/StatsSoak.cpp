// The game with its statistics changing every frame, for the kill rounds
// (scripts/kill-rounds.sh): the real app loop, game screen and statistics
// manager, with a stand-in for play that raises the counters through the game's
// own counting operations before every frame. Scripted pause and resume notices
// make the manager save.
//
// With ZANSHIN_SOAK_RECORDS=FILE it appends every state the record passes
// through, one line each ("key=value,..." sorted by key, as the rounds read
// save.db back), so a record found after a kill can be looked up among them.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/storage/Storage.h"
#include "game/menus/StatsMenu.h"
#include "game/records/StatsData.h"
#include "game/scenes/GameContent.h"
#include "game/util/Assets.h"

namespace {

std::string Line(const zanshin::StatsData& s) {
  std::vector<std::pair<std::string, long long>> rows;
  for (const auto& f : zanshin::StatsData::Fields()) rows.emplace_back(f.key, static_cast<long long>(s.*f.member));
  std::sort(rows.begin(), rows.end());
  std::string line;
  for (const auto& [key, value] : rows) line += (line.empty() ? "" : ",") + key + "=" + std::to_string(value);
  return line;
}

void Play(engine::Engine&) {
  using zanshin::StatsMenu;
  static long long frame = 0;
  ++frame;
  // Different counters at different paces, so a record mixed from two saves
  // matches no state the record ever had.
  StatsMenu::IncAttackMisses();
  StatsMenu::IncDeaths();
  if (frame % 2 == 0) StatsMenu::IncTimeOrbsCollected();
  if (frame % 3 == 0) StatsMenu::IncWalkingEnemiesKilled();
  if (frame % 5 == 0) StatsMenu::IncJumpingEnemiesDodged();
  StatsMenu::IncCivilliansSaved();
  zanshin::StatsData& s = *zanshin::StatsData::Instance();
  s.highestScore = std::max<int64_t>(s.highestScore, frame * 10);
  s.totalRuns = frame / 7;
  if (const char* out = std::getenv("ZANSHIN_SOAK_RECORDS"); out && *out) {
    std::ofstream(out, std::ios::app) << Line(s) << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::GameSetup setup;
  setup.registerContent = zanshin::RegisterGameContent;
  setup.firstScene = "GameScreen";
  setup.findAssets = [](const engine::AppOptions& options) {
    return zanshin::UseAssetRootNearExecutable(options.assetsDir);
  };
  setup.beforeFrame = [](engine::Engine& engine) {
    engine::Storage::Worker().Deliver();
    Play(engine);
  };
  setup.afterQuit = [] {
    engine::Storage::Worker().Flush();
    engine::Storage::ReportWorker().Flush();
  };
  return engine::RunApp(argc, argv, setup);
}
