// Zanshin: the game binary.
#include "engine/app/App.h"
#include "engine/storage/Storage.h"
#include "game/audio/SoundBank.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/util/Assets.h"

int main(int argc, char** argv) {
  engine::GameSetup setup;
  setup.registerContent = zanshin::RegisterGameContent;
  setup.beforeFrame = [](engine::Engine& engine) {
    // What the stores' worker had to say reaches the log between frames.
    engine::Storage::Worker().Deliver();
    engine::Storage::ReportWorker().Deliver();
    zanshin::AutoPlayerFrame(engine);
  };
  setup.afterQuit = [] {
    // The last saves land before the process ends.
    engine::Storage::Worker().Flush();
    engine::Storage::ReportWorker().Flush();
    engine::Storage::Worker().Deliver();
    engine::Storage::ReportWorker().Deliver();
  };
  setup.firstScene = "HomeScreen";
  setup.findAssets = [](const engine::AppOptions& options) {
    return zanshin::UseAssetRootNearExecutable(options.assetsDir);
  };
  setup.startLoading = [](const engine::AppOptions&) { zanshin::StartLoadingGameSoundBank(); };
  return engine::RunApp(argc, argv, setup);
}
