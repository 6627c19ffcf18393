/*
 * Counts frames and flips the text's alpha while the run has no deaths.
 */
#include "game/menus/BlinkText.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

void BlinkText::Update() {
  auto* run = Manager<GameRun>();
  if (!run || run->numPlayerDeaths != 0) return;
  blinkTime += 1.0f;
  constexpr float kFramesPerPhase = 40.0f;
  // The count moves in whole frames, so the remainder is exactly 0 at 40, 80 and 120: hidden from
  // 40, shown again from 80.
  if (std::fmod(blinkTime, kFramesPerPhase) == 0.0f) blink = !blink;
  if (auto* t = text.get()) t->color.a = blink ? 0.0f : 1.0f;
}

void BlinkText::StartGame() {
  if (auto* gm = Manager<GameRun>()) gm->StartRun();
  gameObject().SetActive(false);
}

void BlinkText::WriteState(nlohmann::json& out) const { out = {{"blinkTime", blinkTime}, {"blink", blink}}; }

}  // namespace zanshin
