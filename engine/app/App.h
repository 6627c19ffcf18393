#pragma once
// The game binary's main loop: command line, platform services, scripted input, trace
// and state dump around the engine's frames.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/app/Options.h"

namespace engine {

class Engine;

struct GameSetup {
  // The scene a run starts in when --scene is not given.
  std::string firstScene = "HomeScreen";
  // Where sprites and fonts are found, given the command line (whose --assets may be
  // empty); an empty answer stops the run. Unset: --assets, else $ZANSHIN_ASSETS or ./assets.
  std::function<std::string(const AppOptions&)> findAssets;
  // Starts loading that needs no engine (file reading and decoding on worker threads),
  // once the assets are found and before the window opens.
  std::function<void(const AppOptions&)> startLoading;
  // Registers scenes, templates and state providers; called once the engine and its
  // services exist, before the first scene loads.
  std::function<void(Engine&, const AppOptions&)> registerContent;
  // Called at the start of every frame before input is applied (the autoplay bot).
  std::function<void(Engine&)> beforeFrame;
  // Called once the quit notice has gone out, before the state and statistics are
  // written (the stores' last writes are waited for here).
  std::function<void()> afterQuit;
};

// Runs the game; returns the process exit code. In a browser it does not return: the page
// runs the frames (engine/app/MainLoop.h). noexcept so that nothing above it catches on
// the way out there; an exception escaping it ends the process, as it always did.
int RunApp(int argc, char** argv, const GameSetup& setup) noexcept;

// Presses the UI control on the active object named `name` (scripted clicks).
// Returns false when there is none or it refused the click.
bool ClickObjectByName(Engine& engine, const std::string& name);

struct Replay;
// The replay being played back (--replay), or null: the game writes its stored rows
// into the fresh data folder before it reads its records.
const Replay* PlayingReplay();
void SetPlayingReplay(const Replay* replay);

// True when `path` can be created or overwritten (its folder exists and is writable).
bool PathWritable(const std::string& path);

}  // namespace engine
