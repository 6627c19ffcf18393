#pragma once
// The run's clock: the countdown's start, its label (the whole seconds left, their
// colour, the last five seconds' pulse) and the seconds survived. The seconds left
// themselves are the run's `timeRemaining` (GameRun), which pickups and kills add to.
//
//   Drain(remaining, factor, hud)   a frame off the countdown at the Tiger Sense factor;
//                                   true when it ran out (clamped at 0)
//   ShowSeconds(remaining, hud)     the label's whole seconds; a new second is survived
//   CountdownColor(t, flash, out)   the label's colour rules
//   FormatTime(seconds)             "mm:ss:mmm"
//   WriteState(out)                 the dump's keys of the clock
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Color.h"

namespace zanshin {

class RunHud;

class RunClock {
 public:
  float timeStart = 100.0f;      // the difficulty's seconds at the start of a run
  int64_t timeSurvived = 0;      // whole seconds the countdown showed
  bool colorChangeFlag = false;  // the label flashes green for a bonus
  std::string tmp;               // the label's text this frame

  bool Drain(float& remaining, float factor, RunHud& hud) const;
  void ShowSeconds(float remaining, RunHud& hud);

  // The countdown label's colour rules for a remaining time (white above 10, yellow
  // above 5, unchanged down to 0, red at 0 or below; green while a bonus flashes).
  // Returns false when the colour is left as it is.
  static bool CountdownColor(float remaining, bool colorChangeFlag, engine::Color& out);
  static std::string FormatTime(float value);

  void WriteState(nlohmann::json& out) const;
};

}  // namespace zanshin
