#pragma once
// The game screen: the run controller, its spawners and sensor, the player template,
// the warnings and the run's interface.
namespace engine {
class Engine;
}

namespace zanshin {

// Registers the "GameScreen" scene and the templates it uses.
void RegisterGameScreen(engine::Engine& engine);
// Long-lived managers every screen brings; the first of each kind wins.
void BuildPersistentManagers();

}  // namespace zanshin
