// Zanshin: the game binary.
#include "engine/app/App.h"
#include "game/scenes/GameContent.h"

int main(int argc, char** argv) {
  engine::GameSetup setup;
  setup.registerContent = zanshin::RegisterGameContent;
  return engine::RunApp(argc, argv, setup);
}
