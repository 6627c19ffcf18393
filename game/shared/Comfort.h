#pragma once
// The player's comfort switches, stored in the preferences and shown on the game page:
//   Comfort::ScreenShake()      "ScreenShake" 1/0 (on): off, nothing shakes the camera
//   Comfort::ReducedFlashes()   "ReducedFlashes" 1/0 (off): on, the slow-motion grading
//                               eases in and out and no flash comes sooner than
//                               kMinFlashGap after the last
//   Comfort::TextSize()         "TextSize" in percent, one of kTextSizes (100)
//   Comfort::Set...(v)          stores the choice at once and applies it
//   Comfort::Rumble(strength, ms)   the game controllers rumble, when "Vibration" is on
//   Comfort::Reload()           read again from the store in use (a new data folder, tests)
//   Comfort::WriteState(out)    {"screenShake":..,"reducedFlashes":..,"textSize":..}
#include <array>
#include <nlohmann/json_fwd.hpp>

namespace zanshin {

class Comfort {
 public:
  static constexpr std::array<int, 3> kTextSizes{100, 125, 150};
  // Reduced flashes: seconds between two flashes at the least (3 a second), and how
  // long the grading takes to come and go.
  static constexpr float kMinFlashGap = 1.0f / 3.0f;
  static constexpr float kGradingEase = 0.3f;

  static bool ScreenShake();
  static bool ReducedFlashes();
  static int TextSize();
  static void SetScreenShake(bool on);
  static void SetReducedFlashes(bool on);
  static void SetTextSize(int percent);
  // The next text size after the current one, round the list.
  static int NextTextSize(int step);
  static void Rumble(float strength, int ms);
  static void Reload();
  static void WriteState(nlohmann::json& out);
};

}  // namespace zanshin
