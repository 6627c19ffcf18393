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
TimeState& S() {
  static TimeState s;
  return s;
}
}  // namespace

float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) {
  if (!(scale >= 0.0f)) scale = 0.0f;  // also catches NaN
  if (scale == S().timeScale) return;
  S().timeScale = scale;
  Trace::Emit("timescale", {{"value", scale}});
}
float Time::deltaTime() { return S().inFixed ? kFixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
double Time::time() { return S().inFixed ? S().fixedTime : S().time; }
double Time::unscaledTime() { return S().unscaledTime; }
double Time::fixedTime() { return S().fixedTime; }
long long Time::frameCount() { return S().frameCount; }
bool Time::inFixedStep() { return S().inFixed; }

void Time::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond; }
int Time::targetFrameRate() { return S().targetFrameRate; }
double Time::FrameCapWait(double frameSeconds) {
  const int target = S().targetFrameRate;
  if (target <= 0) return 0.0;
  const double wait = 1.0 / target - frameSeconds;
  return wait > 0.0 ? wait : 0.0;
}

void Time::Reset() { S() = TimeState{}; }

void Time::BeginFrame(float unscaledDt) {
  auto& s = S();
  s.frameCount++;
  s.unscaledDeltaTime = unscaledDt;
  s.deltaTime = unscaledDt * s.timeScale;
  s.unscaledTime += unscaledDt;
  s.time += s.deltaTime;
}
void Time::BeginFixedStep() { S().inFixed = true; }
void Time::EndFixedStep() {
  S().fixedTime += kFixedDeltaTime;
  S().inFixed = false;
}

}  // namespace engine
