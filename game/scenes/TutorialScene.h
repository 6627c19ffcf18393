#pragma once
// The game screen's tutorial overlay: the question, the thirteen pages and the
// frames round the display pieces they explain, on a canvas above the display.
namespace zanshin {

class GameManager;

// After the display exists: builds the overlay, hidden, as the run's tutorialMenu.
void BuildTutorial(GameManager& gm);

}  // namespace zanshin
