#pragma once
// The world's templates (enemies, clouds, time orbs, warnings, the ghost and its
// slashes) and the set-up of the game screen's spawners, strike zone and camera.
#include <string>

namespace engine {
class Engine;
}

namespace zanshin {

class GameManager;

// Names the physics layers the world uses ("Player", "Enemy", "RingBox", "Pickup"),
// unless they are named already.
void NameWorldLayers();
// The registry path of a world template ("Prefabs/World/TimeOrb").
std::string WorldTemplatePath(const std::string& name);
void RegisterWorldTemplates(engine::Engine& engine);
// Configures the game screen's spawner objects: the enemy spawner's tiers and
// templates, the time-orb and cloud spawners, the "RingBox" strike zone, the spacing
// line and (when the scene has none) the main camera.
void BuildWorldObjects(GameManager& gm);

}  // namespace zanshin
