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

  // The frames a second a window's loop aims at when the display does not pace its
  // frames (no vertical sync); 0 or less runs as fast as it goes.
  static void SetTargetFrameRate(int framesPerSecond);
  static int targetFrameRate();
  // How long a frame that took `frameSeconds` waits to keep to the target (0 without one).
  static double FrameCapWait(double frameSeconds);

  // Engine-only.
  static void Reset();
  static void BeginFrame(float unscaledDt);
  static void BeginFixedStep();
  static void EndFixedStep();
};

}  // namespace engine
