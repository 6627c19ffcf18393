// Zanshin: the game binary.
#include "engine/app/App.h"
#include "game/audio/SoundBank.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/util/Assets.h"

// Hands the engine the game's hooks for content, per-frame work, asset lookup and loading, names
// the first scene, then runs the application; what the engine returns becomes the process's exit
// code.
int main(int argc, char** argv) {
  engine::GameSetup setup;
  setup.registerContent = zanshin::RegisterGameContent;
  setup.beforeFrame = zanshin::AutoPlayerFrame;
  setup.firstScene = "HomeScreen";
  setup.findAssets = [](const engine::AppOptions& options) {
    return zanshin::UseAssetRootNearExecutable(options.assetsDir);
  };
  setup.startLoading = [](const engine::AppOptions&) { zanshin::StartLoadingGameSoundBank(); };
  return engine::RunApp(argc, argv, setup);
}
