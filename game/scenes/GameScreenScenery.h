#pragma once
// The game screen's camera rig, scenery and presentation templates, composed in code.
namespace engine {
class Engine;
}

namespace zanshin {

class GameManager;

// The camera rig ("Main Camera"), the play areas, the sky disc and sun, the parallax
// groups, the ground strip and its collider, the floating dust and the screen canvas
// the floating texts stand on, and the screen shatter's manager. Build it before the
// run controller wakes.
void BuildCameraAndScenery(GameManager& gm);
// "Prefabs/DamageTextParent" and "Prefabs/Effects/Shatter"; registered before the game
// screen loads.
void RegisterEffectTemplates(engine::Engine& engine);

}  // namespace zanshin
