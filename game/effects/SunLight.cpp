#include "game/effects/SunLight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/TimeOfDay.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

float SunLight::intensity() const {
  constexpr float kDegToRad = 3.14159265358979f / 180.0f;
  return std::max(0.0f, std::cos(rotationX * kDegToRad));
}

engine::Color SunLight::Lit(engine::Color night, float light, float alpha) {
  const float k = std::clamp(light, 0.0f, 1.0f);
  return {night.r + (1.0f - night.r) * k, night.g + (1.0f - night.g) * k, night.b + (1.0f - night.b) * k, alpha};
}

void SunLight::Update() {
  GameRun* gm = Manager<GameRun>();
  auto* sky = gm ? gm->timeOfDay.get() : nullptr;
  auto* tod = sky ? sky->GetComponent<TimeOfDay>() : nullptr;
  if (tod) rotationX = std::fmod(rotationX + tod->speed * engine::Time::deltaTime(), 360.0f);
  const float light = intensity();
  if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->color.a = maxAlpha * light;
  for (const Shade& s : shaded)
    if (auto* sr = s.sprite.get()) sr->color = Lit(s.night, light, sr->color.a);
  if (shadedTag.empty()) return;
  for (engine::SceneObject* o : engine::Engine::Get().FindGameObjectsWithTag(shadedTag))
    if (auto* sr = o->GetComponent<engine::SpriteRenderer>()) sr->color = Lit(shadedTagNight, light, sr->color.a);
}

}  // namespace zanshin
