/*
 * Fades the global time scale towards a target, frame by frame, in a routine that holds still
 * while the pause menu is up.
 */
#include "game/run/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/run/PauseMenu.h"
#include "game/util/Format.h"

namespace zanshin {

void TimeManager::ManipulateTime(float newTime, float duration) {
  if (engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(0.1f);
  StartRoutine(FadeTo(newTime, duration));
}

engine::Routine TimeManager::FadeTo(float value, float time) {
  using engine::Time;
  float t = 0.0f;
  for (;;) {
    // Checked before each write, so a fade does not change the time scale during a pause.
    if (PauseMenu::isPaused) {
      co_await engine::WaitWhile{[] { return PauseMenu::isPaused; }};
      engine::Log::Warning("Resuming unPaused - Time.timeScale = " + FormatFloat(Time::timeScale()));
    }
    // Blends from the present scale, not the starting one: from 1 to 0, t of 0.1 then 0.2 gives
    // 0.9, then 0.72.
    float current = Time::timeScale();
    float f = std::clamp(t, 0.0f, 1.0f);
    Time::SetTimeScale(current + (value - current) * f);
    if (std::fabs(value - Time::timeScale()) < 0.01f) {
      Time::SetTimeScale(value);
      co_return;
    }
    co_await engine::NextFrame{};
    t += Time::deltaTime() / time;
    if (t >= 1.0f) co_return;
  }
}

}  // namespace zanshin
