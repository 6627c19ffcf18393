// Zanshin: the game binary.
#include "engine/app/App.h"
#include "game/scenes/GameContent.h"

int main(int argc, char** argv) {
  engine::GameSetup setup;
  setup.registerContent = zanshin::RegisterGameContent;
  // The run's screen is the first one players reach until the home screen exists.
  setup.firstScene = "GameScreen";
  return engine::RunApp(argc, argv, setup);
}
