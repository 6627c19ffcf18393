#include "game/scenes/GameContent.h"

#include "engine/app/Options.h"
#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"
#include "game/scenes/InstallRecords.h"
#include "game/scenes/GameScreen.h"
#include "game/scenes/MenuScreens.h"

namespace zanshin {

void RegisterGameContent(engine::Engine& engine, const engine::AppOptions& options) {
  if (!options.dataDir.empty()) engine::Storage::SetDataDir(options.dataDir);
  // The shared records exist before any screen reads them.
  InitRecords();
  AddRecordStateProviders(engine);
  RegisterGameScreen(engine);
  RegisterMenuScreens(engine);
}

}  // namespace zanshin
