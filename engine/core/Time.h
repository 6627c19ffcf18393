#pragma once
// Game time. The time scale slows or stops game time; unscaled time always runs.
namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;  // fixed step, seconds of game time
  static constexpr int kMaxFixedStepsPerFrame = 16;

  static float timeScale();
  // Negative scales are refused (clamped to 0). Changes are traced.
  static void SetTimeScale(float scale);

  // Scaled step of the current frame (the fixed step inside fixed ticks).
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  // Seconds of game time / real time since the engine started, as of this frame.
  static double time();
  static double unscaledTime();
  static double fixedTime();
  static long long frameCount();
  static bool inFixedStep();

  // Engine-only.
  static void Reset();
  static void BeginFrame(float unscaledDt);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace engine
