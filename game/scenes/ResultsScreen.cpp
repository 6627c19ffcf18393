#include "game/scenes/ResultsScreen.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/menus/HomeMenu.h"
#include "game/menus/ScreenOpening.h"
#include "game/menus/TransitionManager.h"
#include "game/records/RunData.h"
#include "game/scenes/MenuScreens.h"
#include "game/scenes/Persistent.h"

namespace zanshin {

namespace {

void BuildResultsScreen() {
  using namespace ui;
  BuildPersistentManagers();
  engine::SceneObject* canvas = ScreenCanvas("ResultsCanvas");
  auto* opening = canvas->AddComponent<ScreenOpening>();
  // Back from the equip screen it slides open; after a run it opens with its fanfare.
  const bool fromEquip = RunData::Instance() && RunData::Instance()->isEquipButtonPressed;
  opening->swipe = fromEquip;
  if (!fromEquip) opening->sound = "resultsScreen";
  Picture(canvas, "ResultsBackground", Fill(), "ui/screens/menu_bg")->raycastTarget = false;
  Title(canvas, "RESULTS");
  engine::Button* home = TextButton(canvas, "HomeButton", At({0.5f, 0.2f}, {480, 150}), "HOME", 64, [] {
    HomeMenu::isCircle = true;
    GoToScreen("homeButton", "HomeScreen", TransitionType::Circle);
  });
  SetBackButton(canvas, home);
  AddFocusFrame(canvas);
}

}  // namespace

void RegisterResultsScreen(engine::Engine& engine) { engine.RegisterScene("ResultsScreen", BuildResultsScreen); }

}  // namespace zanshin
