#pragma once
// The game screen: the run controller, its spawners and sensor, the player template,
// the warnings and the run's interface.
namespace engine {
class Engine;
}

namespace zanshin {

// Registers the "GameScreen" scene and the templates it uses.
void RegisterGameScreen(engine::Engine& engine);

}  // namespace zanshin
