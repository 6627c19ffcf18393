/*
 * Defines the command line with CLI11 and turns it into an AppOptions. Each validator at the top
 * sees an option's raw text and answers with an empty string to accept it or a short message to
 * refuse it. ParseOptions attaches them, parses, and tells the caller whether to go on or to exit
 * with a given code. ParseWindowSize and ParseSafeArea serve as the checks of their options and
 * also return the parsed numbers. ResolveControls combines the --controls text, a stored choice
 * and the presence of a touchscreen into one mode.
 */
#include "engine/app/Options.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace engine {

namespace {
// About a year: any longer run is a typo, and it keeps the frame count far from
// the limits of its integer.
constexpr double kMaxSeconds = 3.2e7;

// About a year of frames at 60 a second, as kMaxSeconds.
constexpr long long kMaxFrames = 2'000'000'000;

std::string Shown(const std::string& text) { return text.size() > 24 ? text.substr(0, 24) + "..." : text; }

// Digits only (no sign, no spaces), within [lo, hi]; said in a few words.
CLI::Validator WholeIn(unsigned long long lo, unsigned long long hi) {
  // The bounds are captured by value, because the validator outlives this call: CLI11 keeps it and
  // runs it during parse.
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        const std::string range = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        // Twenty digits are enough for the largest 64-bit value, 18446744073709551615. Allowing
        // digits only also refuses "-1", which strtoull would accept and wrap round to that same
        // value.
        if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
          return "not " + range + ": " + Shown(text);
        // strtoull sets errno on overflow but does not reset it on success, so an old ERANGE would
        // refuse a good number. With 20 digits allowed, 99999999999999999999 does overflow.
        errno = 0;
        const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
        if (errno == ERANGE || v < lo || v > hi) return "must be " + range;
        return {};
      },
      "N");
}

CLI::Validator NotEmpty() {
  return CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "must not be empty" : ""; },
                        "TEXT");
}

// A data folder that is a file (or anything but a folder) could never hold a save.
CLI::Validator FolderOrNothing() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.empty()) return "must not be empty";
        std::error_code ec;
        const auto status = std::filesystem::status(text, ec);
        // Only something that exists and is not a folder is refused. A path that does not exist
        // yet passes, and so does one whose status cannot be read. status() follows symbolic
        // links, so a link to a folder counts as a folder.
        if (!ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status))
          return "is not a folder: " + Shown(text);
        return {};
      },
      "DIR");
}

CLI::Validator FiniteIn(double lo, double hi) {
  return CLI::Validator(
      [lo, hi](std::string& text) -> std::string {
        double v = 0.0;
        try {
          std::size_t used = 0;
          v = std::stod(text, &used);
          // stod stops at the first character it cannot use: "1.5s" gives 1.5 with `used` at 3 of
          // 4, and is refused here. Text with no number at all, or a value out of a double's
          // range, throws and gets the same message.
          if (used != text.size()) return "not a number: " + Shown(text);
        } catch (const std::exception&) {
          return "not a number: " + Shown(text);
        }
        // stod reads "nan" and "inf" as numbers. NaN compares false with both bounds, so the range
        // tests alone would let it through.
        if (!std::isfinite(v) || v < lo || v > hi) {
          std::ostringstream range;
          range << "must be a number from " << lo << " to " << hi;
          return range.str();
        }
        return {};
      },
      "NUMBER");
}
// A profile name is shown on screen and stored: 1 to 32 letters, digits, '-', '_' or '.'.
CLI::Validator ProfileName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.empty() || text.size() > 32) return "a profile name has 1 to 32 characters";
        // Unsigned, because isalnum is undefined for a negative value, which a plain char above
        // 0x7f can be.
        for (unsigned char c : text)
          if (!std::isalnum(c) && c != '-' && c != '_' && c != '.')
            return "a profile name has only letters, digits, '-', '_' and '.'";
        return {};
      },
      "NAME");
}

CLI::Validator ServerUrl() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const bool scheme = text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
        if (!scheme || text.size() > 200) return "the server is http://HOST:PORT or https://HOST:PORT";
        for (unsigned char c : text)
          if (c <= 0x20 || c == 0x7f) return "the server's address has a space or a control character";
        return {};
      },
      "URL");
}

CLI::Validator WindowSizeText() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Only success or failure counts here; the option keeps its text, and the numbers come
        // from calling the parser again.
        return ParseWindowSize(text) ? std::string{} : "the window is WxH, each from 320 to 16384 pixels";
      },
      "WxH");
}

CLI::Validator SafeAreaText() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        std::optional<SafeAreaRect> r = ParseSafeArea(text);
        return r ? std::string{} : "the safe area is x,y,w,h: four whole numbers, w and h above 0";
      },
      "X,Y,W,H");
}
}  // namespace

// Accepts exactly four comma-separated whole numbers without spaces, such as "-10,0,1920,1080".
// The position x,y may be negative; the size w,h must be above 0. Answers nullopt for anything
// else and does not throw.
std::optional<SafeAreaRect> ParseSafeArea(const std::string& text) {
  SafeAreaRect r;
  long long v[4];
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (pos >= text.size() || text[pos] != ',') return std::nullopt;
      ++pos;
    }
    // A field takes at most 7 characters, its minus sign included, so the value always fits an
    // int. The digits of a longer number stay unread: "12345678,0,1,1" stops at the 8, which is
    // not the comma the next field needs.
    std::size_t start = pos;
    if (pos < text.size() && text[pos] == '-') ++pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && pos - start < 7) ++pos;
    // An empty field or a lone "-" has no digits, and stoll would throw on it.
    if (pos == start || (pos == start + 1 && text[start] == '-')) return std::nullopt;
    v[i] = std::stoll(text.substr(start, pos - start));
  }
  // Text left after the fourth number, such as a fifth field, refuses the whole.
  if (pos != text.size() || v[2] <= 0 || v[3] <= 0) return std::nullopt;
  r.x = static_cast<int>(v[0]);
  r.y = static_cast<int>(v[1]);
  r.w = static_cast<int>(v[2]);
  r.h = static_cast<int>(v[3]);
  return r;
}

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
  const std::size_t x = text.find_first_of("xX");
  // Both sides need 1 to 5 characters. For "1280x720" the x is at 4 and 8 - 4 - 1 = 3 characters
  // follow. Five digits give at most 99999, so stoi below cannot overflow.
  if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 || text.size() - x - 1 > 5) return std::nullopt;
  // Skips only the first x, so a second one, as in "640x480x2", fails as a non-digit, and so does
  // a sign or a space.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != x && !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  WindowSize s{std::stoi(text.substr(0, x)), std::stoi(text.substr(x + 1))};
  if (s.w < 320 || s.h < 320 * 9 / 16 || s.w > 16384 || s.h > 16384) return std::nullopt;
  return s;
}

// True means run the game with `o`. False means exit with `exitCode`: 0 after the help or the
// version, 2 after a bad command line. The options are bound to the fields of `o` by reference, so
// a field whose option is not given keeps the value the caller put there.
bool ParseOptions(int argc, char** argv, AppOptions& o, int& exitCode) {
  CLI::App cli{"Zanshin — strike at the right moment."};
  cli.set_help_flag("-h,--help", "Print this help and exit");
  cli.footer(
      "Keys (the defaults; MENU > CONTROLS rebinds them): Space strike, W jump, S slide, A smoke, D (held)\n"
      "sprint; Q, E, R fire the abilities of tiers 1, 2 and 3; Escape or P pause and resume. Space or\n"
      "Return starts a run. F11 or Alt+Enter full-screen; Ctrl+Q quits (the records are saved).\n"
      "Game controller: X strike, A jump, B slide, Y smoke, RT (held) sprint, LB/RB/LT abilities,\n"
      "Start pause; in menus the D-pad or stick moves, A presses, B goes back.");
  bool version = false;
  cli.add_flag("--version", version, "Print the version and exit");
  cli.add_flag("--headless", o.headless,
               "No window and no sound device; renders off-screen only when asked. Without --data-dir it keeps "
               "its stores in a fresh temporary folder, removed at exit: automation never touches the player's save");
  // NaN passes CLI11's sign checks, so every number is held to a finite range.
  cli.add_option("--dt", o.dt, "Unscaled seconds per frame (headless default 1/60), at most 1")
      ->check(FiniteIn(1e-6, 1.0));
  cli.add_option("--frames", o.frames, "Stop after N frames")->check(WholeIn(0, kMaxFrames));
  cli.add_option("--seconds", o.seconds, "Stop after S seconds of unscaled time")->check(FiniteIn(0.0, kMaxSeconds));
  cli.add_option("--seed", o.seed, "Seed every random source")->check(WholeIn(0, UINT64_MAX));
  cli.add_option("--scene", o.scene, "The first scene (default: the home screen)")->check(NotEmpty());
  cli.add_option("--data-dir", o.dataDir,
                 "Folder of save.db, prefs.db and leaderboards.db (default: $XDG_DATA_HOME/zanshin, else "
                 "~/.local/share/zanshin; with --headless a fresh temporary folder)")
      ->check(FolderOrNothing());
  cli.add_option("--cache-dir", o.cacheDir,
                 "Folder of the rasterised-picture cache (default: $XDG_CACHE_HOME/zanshin, or cache/ in --data-dir)")
      ->check(FolderOrNothing());
  cli.add_flag("--fullscreen", o.fullscreen, "Open full-screen (F11 or Alt+Enter toggles; remembered)");
  cli.add_option("--window", o.window, "Open a window of WxH pixels (else the size it had last time)")
      ->check(WindowSizeText());
  cli.add_flag("--virtual-pad", o.virtualPad,
               "Tests: attach SDL's virtual game controller; pad keys in --input (\"pad a\") press its buttons");
  cli.add_option("--assets", o.assetsDir, "Folder of the game's assets (default: found from the executable)")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--input", o.inputFile, "Scripted input, JSON Lines")->check(CLI::ExistingFile);
  cli.add_option("--trace", o.traceFile, "Write events as JSON Lines");
  cli.add_option("--state-out", o.stateOutFile, "Write the observable state as JSON at exit");
  cli.add_option("--screenshot", o.screenshotFile, "Write the rendered frame as PNG");
  cli.add_option("--screenshot-frame", o.screenshotFrame, "The frame --screenshot captures (default 1)")
      ->check(WholeIn(1, kMaxFrames));
  cli.add_flag("--autoplay", o.autoplay, "A bot plays");
  cli.add_option("--controls", o.controls,
                 "keyboard, touch or auto (touch when there is a touchscreen); default: the choice on the "
                 "Controls page (auto). In touch mode the mouse is one finger")
      ->check(CLI::IsMember({"keyboard", "touch", "auto"}));
  cli.add_option("--autoplay-skill", o.autoplaySkill, "The bot's aim: perfect (default), good or sloppy")
      ->check(CLI::IsMember({"perfect", "good", "sloppy"}));
  cli.add_option("--log-level", o.logLevel, "Lowest level printed on the console")
      ->check(CLI::IsMember({"debug", "info", "warning", "error"}));
  cli.add_option("--frame-stats", o.frameStatsFile,
                 "Write per-frame wall and CPU times, p50/p99/max and the per-phase breakdown as JSON");
  cli.add_option("--frame-budget-ms", o.frameBudgetMs,
                 "Trace a frameOverBudget event for every frame longer than MS (wall time)")
      ->check(FiniteIn(0.0, 60000.0));
  cli.add_flag("--render-every-frame", o.renderEveryFrame,
               "Headless: draw every frame off-screen (to measure rendering without a window)");
  cli.add_option("--ads", o.ads, "on (default) or off: with off the video-ad service is never ready")
      ->check(CLI::IsMember({"on", "off"}));
  cli.add_option("--services", o.services,
                 "local (default), online (the leaderboards of a zanshin-server, with --server) or fail: every "
                 "platform service provider fails to start")
      ->check(CLI::IsMember({"local", "online", "fail"}));
  cli.add_option("--server", o.server,
                 "The online leaderboards' server, http://HOST:PORT (kept with the profile's token in online.json)")
      ->check(ServerUrl());
  cli.add_option("--profile", o.profile, "The local player profile the leaderboards rank (default: default)")
      ->check(ProfileName());
  cli.add_option(
         "--safe-area", o.safeArea,
         "Simulate a notch: the safe area as x,y,w,h in screen pixels (the 1920x1080 frame, origin bottom-left)")
      ->check(SafeAreaText());
  auto* replay = cli.add_option("--replay", o.replayFile,
                                "Play a recorded session back (its own seed, scene, options and input) from a "
                                "fresh data folder");
  replay->check(CLI::ExistingFile);
  // get_option throws for a name that is not registered, so this loop must come after the options
  // it lists, and renaming one of them means changing it here too. "--replay FILE --seed 7" is
  // then refused with exit code 2.
  for (const char* other : {"--input", "--autoplay", "--seed", "--scene", "--data-dir", "--controls", "--safe-area",
                            "--ads", "--services", "--server", "--profile", "--dt"})
    replay->excludes(cli.get_option(other));
  cli.add_option("--replay-results", o.replayResultsFile,
                 "With --replay: write the results the playback computed beside the replay's claim, as JSON")
      ->needs(replay);
  try {
    // The validators run in here. Help arrives as an exception that also derives from ParseError,
    // so its handler has to come first, or asking for help would end as an error with code 2.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    exitCode = 0;
    return false;
  } catch (const CLI::ParseError& e) {
    std::string msg = e.what();
    // CLI11 may put several lines in one message; only the first is kept, so a refusal is one line
    // on the console.
    if (auto nl = msg.find('\n'); nl != std::string::npos) msg.resize(nl);
    std::cerr << "zanshin: " << msg << "\n";
    exitCode = 2;
    return false;
  }
  exitCode = 0;
  // Looked at only after the whole line has parsed, so --version beside an unknown option still
  // ends with exit code 2.
  if (version) {
    std::cout << "zanshin " << ZANSHIN_VERSION << "\n";
    return false;
  }
  return true;
}

// An explicit "keyboard" or "touch" wins over everything else. Otherwise a mode number decides: 1
// is touch, 2 is touch only when there is a touchscreen, and any other value is keyboard.
std::string ResolveControls(std::string_view cli, int stored, bool touchscreen) {
  if (cli == "keyboard" || cli == "touch") return std::string(cli);
  // "auto" on the command line replaces the stored choice: with `stored` at 1 and no touchscreen
  // it gives "keyboard", where an empty `cli` would give "touch".
  const int mode = cli == "auto" ? 2 : stored;
  return mode == 1 || (mode == 2 && touchscreen) ? "touch" : "keyboard";
}

}  // namespace engine
