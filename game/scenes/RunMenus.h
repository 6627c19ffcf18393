#pragma once
// The run's menus and panels, composed in code: the pause button and pause menu, the
// death menu, the death warnings, the assist hints and the ability buttons.
namespace zanshin {

class GameManager;

// After the HUD exists: wires the pause button and builds the menus over it.
void BuildRunMenus(GameManager& gm);

}  // namespace zanshin
