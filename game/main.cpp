// Zanshin: the game binary.
#include <SDL.h>

#include <string>

#include "engine/app/App.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/scenes/GameContent.h"
#include "game/util/Assets.h"

namespace {
// The folder of this executable, where an installed or built copy finds its assets.
std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  std::string dir = base ? base : "";
  SDL_free(base);
  return dir;
}
}  // namespace

int main(int argc, char** argv) {
  engine::GameSetup setup;
  setup.registerContent = zanshin::RegisterGameContent;
  setup.beforeFrame = zanshin::AutoPlayerFrame;
  setup.firstScene = "HomeScreen";
  setup.findAssets = [](const engine::AppOptions& options) {
    std::string root = zanshin::FindAssetRoot(options.assetsDir, ExecutableFolder());
    // The command line's folder serves the sounds too; a found one unless the environment says otherwise.
    if (!root.empty()) zanshin::SetAssetRoot(root, !options.assetsDir.empty());
    return root;
  };
  return engine::RunApp(argc, argv, setup);
}
