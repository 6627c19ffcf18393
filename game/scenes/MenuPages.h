#pragma once
// The menu screen's pages as views wired to their menus: the game settings, the
// sound settings, the controls, the statistics and the leaderboards; the page dots and the
// confirmation dialogs.
#include <string>

#include "engine/core/Color.h"
#include "game/scenes/ControlsPage.h"
#include "game/scenes/InfoPage.h"

namespace engine {
class SceneObject;
}

namespace zanshin {

// The pages' writing on the paper card: the palette of the info pages.
using ui::kPageInk;
using ui::kPageInkSoft;
using ui::kPageTitle;

class MenuSwiper;
class GameMenu;
class StatsMenu;
class GameCenterMenu;

struct MenuPageSet {
  int count = 0;
  engine::SceneObject* gamePage = nullptr;
  engine::SceneObject* soundPage = nullptr;
  engine::SceneObject* statsPage = nullptr;
  GameMenu* gameMenu = nullptr;
  StatsMenu* statsMenu = nullptr;
  GameCenterMenu* boardsMenu = nullptr;
  ControlsPageParts controls;
  // The buttons that ask before a reset, wired to their dialogs by BuildMenuDialogs.
  engine::SceneObject* askResetProgress = nullptr;
  engine::SceneObject* askResetStats = nullptr;
  // Opens the how-to-play book, wired by BuildMenuDialogs.
  engine::SceneObject* howToPlayButton = nullptr;
};

// Page `index` of the panel, a screen-wide slot holding a titled card; returns the card.
engine::SceneObject* MenuPageCard(engine::SceneObject* holder, const std::string& name, int index,
                                  const std::string& title);
// Builds the pages side by side under `holder` (the swiped panel), a screen apart.
MenuPageSet BuildMenuPages(engine::SceneObject* holder);
// One dot per page at the bottom of the screen; the page in view is lit.
void BuildPageDots(engine::SceneObject* canvas, MenuSwiper& swiper);
// The questions asked before a reset and the how-to-play book, on canvases above the pages.
void BuildMenuDialogs(engine::SceneObject* canvas, const MenuPageSet& pages, MenuSwiper& swiper);

}  // namespace zanshin
