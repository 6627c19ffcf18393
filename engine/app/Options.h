#pragma once
// The command line of the game binary.
#include <optional>
#include <string>

namespace engine {

struct AppOptions {
  bool headless = false;
  float dt = 1.0f / 60.0f;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<unsigned long long> seed;
  std::string scene;  // empty: the game's first scene
  std::string dataDir;
  std::string assetsDir;  // empty: the game finds its own
  std::string inputFile;
  std::string traceFile;
  std::string stateOutFile;
  std::string screenshotFile;
  long long screenshotFrame = 1;
  bool autoplay = false;
  std::string controls = "keyboard";      // keyboard | touch
  std::string autoplaySkill = "perfect";  // perfect | good | sloppy
  std::string logLevel = "warning";
  std::string frameStatsFile;
  double frameBudgetMs = 0.0;  // 0: no budget events
  bool renderEveryFrame = false;
};

// Parses argv. On --help prints usage and returns exit code 0 in `exitCode`; on a bad
// option prints one line to stderr and sets exitCode 2. Returns true to go on.
bool ParseOptions(int argc, char** argv, AppOptions& out, int& exitCode);

}  // namespace engine
