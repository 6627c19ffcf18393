#pragma once
// The player, the sensor with its ring, the strike's effects and the touch controls,
// composed in code.
namespace engine {
class Engine;
}

namespace zanshin {

class GameManager;

// The player's and the strike's templates.
void RegisterStrikeTemplates(engine::Engine& engine);
// The sensor and ring object, the perfect ring, the sprint effects, the swipe
// detector, and the controls' handlers on the buttons the HUD made.
void BuildStrike(GameManager& gm);

}  // namespace zanshin
