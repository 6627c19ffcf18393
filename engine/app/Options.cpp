#include "engine/app/Options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace engine {

bool ParseOptions(int argc, char** argv, AppOptions& o, int& exitCode) {
  CLI::App cli{"Zanshin — strike at the right moment."};
  cli.set_help_flag("-h,--help", "Print this help and exit");
  cli.footer(
      "Keys: Space strike, W jump, S slide, A smoke, D (held) sprint; Q, E, R fire the abilities of\n"
      "tiers 1, 2 and 3 (Focus, Tiger Sense, empty); Escape or P pause and resume.");
  cli.add_flag("--headless", o.headless, "No window and no sound device; renders off-screen only when asked");
  cli.add_option("--dt", o.dt, "Unscaled seconds per frame (headless default 1/60)")->check(CLI::PositiveNumber);
  cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", o.seconds, "Stop after S seconds of unscaled time")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "Seed every random source");
  cli.add_option("--scene", o.scene, "The first scene (default: the home screen)");
  cli.add_option("--data-dir", o.dataDir, "Folder of save.db and prefs.db");
  cli.add_option("--assets", o.assetsDir, "Folder of the game's assets (default: found from the executable)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--input", o.inputFile, "Scripted input, JSON Lines")->check(CLI::ExistingFile);
  cli.add_option("--trace", o.traceFile, "Write events as JSON Lines");
  cli.add_option("--state-out", o.stateOutFile, "Write the observable state as JSON at exit");
  cli.add_option("--screenshot", o.screenshotFile, "Write the rendered frame as PNG");
  cli.add_option("--screenshot-frame", o.screenshotFrame, "The frame --screenshot captures (default 1)")
      ->check(CLI::PositiveNumber);
  cli.add_flag("--autoplay", o.autoplay, "A bot plays");
  cli.add_option("--controls", o.controls, "keyboard (default) or touch; in touch mode the mouse is one finger")
      ->check(CLI::IsMember({"keyboard", "touch"}));
  cli.add_option("--autoplay-skill", o.autoplaySkill, "The bot's aim: perfect (default), good or sloppy")
      ->check(CLI::IsMember({"perfect", "good", "sloppy"}));
  cli.add_option("--log-level", o.logLevel, "Lowest level printed on the console")
      ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    exitCode = 0;
    return false;
  } catch (const CLI::ParseError& e) {
    std::string msg = e.what();
    if (auto nl = msg.find('\n'); nl != std::string::npos) msg.resize(nl);
    std::cerr << "zanshin: " << msg << "\n";
    exitCode = 2;
    return false;
  }
  exitCode = 0;
  return true;
}

}  // namespace engine
