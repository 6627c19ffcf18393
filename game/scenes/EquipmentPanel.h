#pragma once
// The run's equipment panel: one slot each for the teardrop, the three plates, the
// Undying Light and the charm (the item's picture, or a faint ghost when empty), the
// cold cast over the screen while an item breaks, and the break's burst of sparks.
namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace zanshin {

class GameManager;

// Builds the panel on the run's canvas and hands the run its icons and their places.
void BuildEquipmentPanel(GameManager& gm, engine::SceneObject* canvas);
// "Prefabs/Effects/EnergyExplosion"; registered before the game screen loads.
void RegisterEquipmentTemplates(engine::Engine& engine);

}  // namespace zanshin
