#include "game/menus/BlinkText.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardNavigation.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

void BlinkText::Update() {
  // Space or Return at the prompt, or the pad's A or Start, press it as a tap does (so
  // the opening's input blocker refuses them too); not while a page is laid over it.
  static const engine::Key keys[] = {engine::Input::KeyFromName("space"), engine::Input::KeyFromName("return"),
                                     engine::Input::KeyFromName("keypad enter"), engine::Input::KeyFromName("pad a"),
                                     engine::Input::KeyFromName("pad start")};
  const auto* nav = gameObject().GetComponentInParent<engine::KeyboardNavigation>();
  if (!nav || nav->IsTopmost())
    for (engine::Key k : keys)
      if (engine::Input::GetKeyDown(k)) {
        if (auto* button = GetComponent<engine::Button>())
          button->OnPointerClick();
        else
          StartGame();
        return;
      }
  auto* run = Manager<GameRun>();
  if (!run || run->numPlayerDeaths != 0) return;
  blinkTime += 1.0f;
  constexpr float kFramesPerPhase = 40.0f;
  if (std::fmod(blinkTime, kFramesPerPhase) == 0.0f) blink = !blink;
  if (auto* t = text.get()) t->color.a = blink ? 0.0f : 1.0f;
}

void BlinkText::StartGame() {
  if (auto* gm = Manager<GameRun>()) gm->StartRun();
  gameObject().SetActive(false);
}

void BlinkText::WriteState(nlohmann::json& out) const { out = {{"blinkTime", blinkTime}, {"blink", blink}}; }

}  // namespace zanshin
