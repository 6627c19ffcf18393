#pragma once
// The home screen, the hub: shop, menu, a new game and the equip screen. It uncovers
// itself when it starts and brings the menu-effects object when none is alive. On a
// desktop it also quits: its Quit button, or Escape, which asks "Quit?" first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/effects/TransitionManager.h"

namespace engine {
class Template;
}

namespace zanshin {

class HomeMenu : public engine::Component {
 public:
  // Set by whoever sends the player home with the circle wipe; the home screen then
  // uncovers with the plain close and clears it.
  static inline bool& isCircle = TransitionManager::homeByCircle;
  // Editor: the menu-effects object's template.
  const engine::Template* menuEffectTemplate = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShopButton();
  void MenuButton();
  void StartButton();
  void EquipButton();
  // Quits the game through the quit that saves the records.
  void QuitButton();
  // Shows the "Quit?" question (Escape on the home screen); No hides it again.
  void QuitQuestion();
  void QuitNoButton();
  engine::Ref<engine::SceneObject> quitPrompt;
  // Removes the object tagged "MenuEffects" (for scene wiring).
  static void DestroyMenuEffect();
};

// The menu screen with its swiped pages.
class MainMenu : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void BackButton();
};

}  // namespace zanshin
