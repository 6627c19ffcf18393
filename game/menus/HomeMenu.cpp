/*
 * Runs the home screen and the menu screen, each of which registers itself in Awake, uncovers
 * itself in Start and leaves through GoToScreen. Quitting from home can go through a prompt that
 * QuitQuestion shows and QuitNoButton hides, while QuitButton asks the engine to quit.
 */
#include "game/menus/HomeMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/effects/TransitionManager.h"
#include "game/menus/ShopMenu.h"
#include "game/util/Manager.h"

namespace zanshin {

void HomeMenu::Awake() { RegisterFirst(this); }

void HomeMenu::OnDestroy() { ReleaseManager(this); }

void HomeMenu::Start() {
  engine::Log::Info("HomeMenu Start");
  engine::Log::Info(std::string("isCircle: ") + (isCircle ? "True" : "False"));
  if (auto* tm = Manager<TransitionManager>()) {
    if (isCircle)
      tm->Close();
    else
      tm->CloseSwipe();
  }
  // This is a reference to the transition manager's own flag, so it is cleared for everyone. Left
  // set, it would make the next arrival by swipe uncover with the circle as well.
  isCircle = false;
  auto& e = engine::Engine::Get();
  // Looking for the tag first keeps a return to this screen from adding a second effects object
  // while one is alive.
  if (!e.FindWithTag("MenuEffects") && menuEffectTemplate) e.Instantiate(*menuEffectTemplate, {0.0f, 0.0f, 0.0f});
}

void HomeMenu::ShopButton() { GoToScreen("expand", "ShopScreen", TransitionType::RightSwipe); }
void HomeMenu::MenuButton() { GoToScreen("expand", "MenuScreen", TransitionType::LeftSwipe); }
void HomeMenu::QuitButton() {
  PlayMenuSound("backButton");
  engine::Log::Info("Quit from the home screen");
  engine::Engine::Get().RequestQuit();
}

void HomeMenu::QuitQuestion() {
  PlayMenuSound("buttonClick");
  if (quitPrompt) quitPrompt->SetActive(true);
}

void HomeMenu::QuitNoButton() {
  PlayMenuSound("backButton");
  if (quitPrompt) quitPrompt->SetActive(false);
}

void HomeMenu::StartButton() { GoToScreen("tapToStart", "GameScreen", TransitionType::Circle); }
void HomeMenu::EquipButton() { GoToScreen("expand", "EquipScreen", TransitionType::UpSwipe); }

void HomeMenu::DestroyMenuEffect() {
  auto& e = engine::Engine::Get();
  if (auto* o = e.FindWithTag("MenuEffects")) e.Destroy(o);
}

void MainMenu::Awake() { RegisterFirst(this); }

void MainMenu::OnDestroy() { ReleaseManager(this); }

void MainMenu::Start() {
  if (auto* tm = Manager<TransitionManager>()) tm->CloseSwipe();
}

void MainMenu::BackButton() { GoToScreen("backButton", "HomeScreen", TransitionType::RightSwipe); }

}  // namespace zanshin
