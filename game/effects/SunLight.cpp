/*
 * Advances the sweep angle at the sky disc's own speed and writes the resulting strength into the
 * sprite's alpha.
 */
#include "game/effects/SunLight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/TimeOfDay.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

float SunLight::intensity() const {
  constexpr float kDegToRad = 3.14159265358979f / 180.0f;
  // Cosine gives 1 at 0 degrees and 0.5 at 60; past 90 it turns negative and the clamp holds it at
  // 0.
  return std::max(0.0f, std::cos(rotationX * kDegToRad));
}

void SunLight::Update() {
  GameRun* gm = Manager<GameRun>();
  auto* sky = gm ? gm->timeOfDay.get() : nullptr;
  auto* tod = sky ? sky->GetComponent<TimeOfDay>() : nullptr;
  if (tod) rotationX = std::fmod(rotationX + tod->speed * engine::Time::deltaTime(), 360.0f);
  if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->color.a = maxAlpha * intensity();
}

}  // namespace zanshin
