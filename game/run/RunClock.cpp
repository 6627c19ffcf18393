#include "game/run/RunClock.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/run/RunHud.h"
#include "game/util/Format.h"

namespace zanshin {

using engine::Color;

bool RunClock::CountdownColor(float remaining, bool flash, Color& out) {
  if (remaining <= 0.0f)
    out = Color::Red();
  else if (remaining > 10.0f)
    out = Color::White();
  else if (remaining > 5.0f)
    out = Color::Yellow();
  else
    return false;  // 0 < t <= 5 keeps the yellow it got below 10
  if (flash) out = Color::Green();
  return true;
}

bool RunClock::Drain(float& remaining, float factor, RunHud& hud) const {
  remaining -= engine::Time::unscaledDeltaTime() * factor;
  Color c;
  if (engine::Text* label = hud.Countdown(); label && CountdownColor(remaining, colorChangeFlag, c)) label->color = c;
  if (remaining > 0.0f) return false;
  remaining = 0.0f;
  return true;
}

void RunClock::ShowSeconds(float remaining, RunHud& hud) {
  engine::Text* label = hud.Countdown();
  tmp = FormatN0(static_cast<int64_t>(std::ceil(remaining)));
  if (label && tmp != label->text) {
    timeSurvived += 1;
    if (tmp == "5" || tmp == "4" || tmp == "3" || tmp == "2" || tmp == "1") {
      PlaySound("timerCountdown");
      hud.PulseCountdown();
    }
  }
  if (label) label->text = tmp;
}

std::string RunClock::FormatTime(float value) {
  // The span's minutes, seconds and milliseconds parts (minutes wrap at the hour).
  long long ms = static_cast<long long>(std::llround(static_cast<double>(value) * 1000.0));
  if (ms < 0) ms = -ms;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%03lld", (ms / 60000) % 60, (ms / 1000) % 60, ms % 1000);
  return buf;
}

void RunClock::WriteState(nlohmann::json& out) const {
  out["timeSurvived"] = timeSurvived;
  out["timeStart"] = timeStart;
  out["colorChangeFlag"] = colorChangeFlag;
  out["tmp"] = tmp;
}

}  // namespace zanshin
