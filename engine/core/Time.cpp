/*
 * Holds the game clock in one shared record. BeginFrame advances the frame count and both scaled
 * and unscaled time, while fixed time moves only through fixed steps. Between BeginFixedStep and
 * EndFixedStep, deltaTime and time answer with the fixed values, so the two calls must be paired.
 */
#include "engine/core/Time.h"

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace engine {
namespace {
struct TimeState {
  float timeScale = 1.0f;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  long long frameCount = 0;
  bool inFixed = false;
  int targetFrameRate = -1;
};
TimeState& Clock() {
  static TimeState s;
  return s;
}
}  // namespace

float Time::timeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f)) scale = 0.0f;  // also catches NaN
  // Setting the same scale again emits no trace event.
  if (scale == Clock().timeScale) return;
  Clock().timeScale = scale;
  Trace::Emit("timescale", {{"value", scale}});
}
float Time::deltaTime() { return Clock().inFixed ? kFixedDeltaTime : Clock().deltaTime; }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
double Time::time() { return Clock().inFixed ? Clock().fixedTime : Clock().time; }
double Time::unscaledTime() { return Clock().unscaledTime; }
double Time::fixedTime() { return Clock().fixedTime; }
long long Time::frameCount() { return Clock().frameCount; }
bool Time::inFixedStep() { return Clock().inFixed; }

void Time::SetTargetFrameRate(int framesPerSecond) { Clock().targetFrameRate = framesPerSecond; }
int Time::targetFrameRate() { return Clock().targetFrameRate; }
double Time::FrameCapWait(double frameSeconds) {
  const int target = Clock().targetFrameRate;
  if (target <= 0) return 0.0;
  // At a target of 50, a frame that took 0.015 s waits 0.005 s; one slower than 0.02 s waits 0.
  const double wait = 1.0 / target - frameSeconds;
  return wait > 0.0 ? wait : 0.0;
}

void Time::Reset() { Clock() = TimeState{}; }

void Time::BeginFrame(float unscaledDt) {
  auto& s = Clock();
  s.frameCount++;
  s.unscaledDeltaTime = unscaledDt;
  // Uses the scale as it stands now; a later SetTimeScale shows in deltaTime from the next frame.
  s.deltaTime = unscaledDt * s.timeScale;
  s.unscaledTime += unscaledDt;
  s.time += s.deltaTime;
}
void Time::BeginFixedStep() { Clock().inFixed = true; }
void Time::EndFixedStep() {
  // Added at the end, so time() inside a step gives the step's start: 0 in the first.
  Clock().fixedTime += kFixedDeltaTime;
  Clock().inFixed = false;
}

}  // namespace engine
