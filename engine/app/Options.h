#pragma once
// The command line of the game binary.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AppOptions {
  bool headless = false;
  float dt = 1.0f / 60.0f;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<unsigned long long> seed;
  std::string scene;  // empty: the game's first scene
  std::string dataDir;
  std::string cacheDir;   // empty: the user's cache folder, or cache/ in dataDir when that is given
  std::string assetsDir;  // empty: the game finds its own
  std::string inputFile;
  std::string traceFile;
  std::string stateOutFile;
  std::string screenshotFile;
  long long screenshotFrame = 1;
  bool autoplay = false;
  std::string controls;                   // keyboard | touch | auto; empty: the stored choice
                                          // (resolved to keyboard or touch at start-up)
  std::string autoplaySkill = "perfect";  // perfect | good | sloppy
  std::string logLevel = "warning";
  std::string frameStatsFile;
  double frameBudgetMs = 0.0;  // 0: no budget events
  bool renderEveryFrame = false;
  // Platform services: "on" or "off" for the video ads; "local" providers, or "fail" to
  // have every provider fail to start; the local player profile of the leaderboards.
  std::string ads = "on";
  std::string services = "local";
  // The online leaderboards' server (with --services online): http://HOST:PORT.
  std::string server;
  std::string profile = "default";
  // A replay to play back instead of a new session, and where to write what its
  // playback computed beside what it claimed.
  std::string replayFile;
  std::string replayResultsFile;
  // Window: open full-screen (desktop full-screen) and at W x H; absent: as last time.
  bool fullscreen = false;
  std::string window;  // "WxH"
  // Tests: attach SDL's virtual game controller; pad keys of --input press its buttons.
  bool virtualPad = false;
  // Empty: the whole screen. Otherwise "x,y,w,h" in screen pixels (origin bottom-left), a simulated notch.
  std::string safeArea;
};

struct SafeAreaRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// "x,y,w,h" with w and h above 0 (digits only, at most 7 per number), or nothing.
std::optional<SafeAreaRect> ParseSafeArea(const std::string& text);

struct WindowSize {
  int w = 0, h = 0;
};
// "WxH", each from 320 to 16384; nothing otherwise.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

// Parses argv. On --help or --version prints it and returns exit code 0 in `exitCode`; on a bad
// option prints one line to stderr and sets exitCode 2. Returns true to go on.
bool ParseOptions(int argc, char** argv, AppOptions& out, int& exitCode);

// The player's stored way of playing: 0 keyboard, 1 touch, 2 auto (the default).
inline constexpr const char* kControlsPref = "Controls";
// What a launch plays by, "keyboard" or "touch": `cli` (--controls) when it names one,
// else the stored choice; auto means touch exactly when there is a touchscreen.
std::string ResolveControls(std::string_view cli, int stored, bool touchscreen);

}  // namespace engine
