#include "game/effects/TimeOfDay.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Time.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

void TimeOfDay::Start() {
  if (Manager<GameRun>() && Manager<GameRun>()->isEightMirrorEquipped) transform().localScale = {550.0f, 550.0f, 3.5f};
}

void TimeOfDay::Update() {
  // Kept within one turn so a long session never loses precision.
  float r = std::fmod(transform().localRotation + speed * engine::Time::deltaTime(), 360.0f);
  transform().localRotation = r;
}

void TimeOfDay::WriteState(nlohmann::json& out) const { out["speed"] = speed; }

}  // namespace zanshin
