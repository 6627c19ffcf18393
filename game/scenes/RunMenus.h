#pragma once
// The run's menus and panels, composed in code: the pause button and pause menu, the
// death menu, the death warnings, the assist hints and the ability buttons.
namespace engine {
class SceneObject;
}

namespace zanshin {

class GameManager;

// After the HUD exists: wires the pause button and builds the menus over it.
void BuildRunMenus(GameManager& gm);
// The player template's death clip timing and its three ability slots.
void AddPlayerDeathAndAbilities(engine::SceneObject& player);

}  // namespace zanshin
