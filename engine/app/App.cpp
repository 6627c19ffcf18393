#include "engine/app/App.h"

#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/anim/AnimatorSystem.h"
#include "engine/app/FrameStats.h"
#include "engine/app/InputScript.h"
#include "engine/app/MainLoop.h"
#include "engine/app/Replay.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// When the process began, near enough: static initialisation runs right after loading.
const auto g_processStart = std::chrono::steady_clock::now();
std::atomic<bool> g_terminate{false};
void OnSignal(int) { g_terminate = true; }

LogLevel ParseLevel(const std::string& s) {
  if (s == "debug") return LogLevel::Debug;
  if (s == "info") return LogLevel::Info;
  if (s == "error") return LogLevel::Error;
  return LogLevel::Warning;
}

TouchPhase ParsePhase(const std::string& p) {
  if (p == "began") return TouchPhase::Began;
  if (p == "moved") return TouchPhase::Moved;
  if (p == "stationary") return TouchPhase::Stationary;
  if (p == "ended") return TouchPhase::Ended;
  return TouchPhase::Canceled;
}

int Fail(const std::string& msg) {
  std::cerr << "zanshin: " << msg << "\n";
  return 2;
}
}  // namespace

bool PathWritable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p(path);
  if (fs::is_directory(p, ec)) return false;
  if (fs::exists(p, ec)) return ::access(p.c_str(), W_OK) == 0;
  fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK) == 0;
}

bool ClickObjectByName(Engine& engine, const std::string& name) {
  SceneObject* obj = engine.Find(name);
  if (!obj) {
    Log::Warning("Click: no active object named '" + name + "'");
    return false;
  }
  for (auto* handler : obj->GetComponents<PointerClickHandler>())
    if (auto* c = dynamic_cast<Component*>(handler); c && c->isActiveAndEnabled()) return handler->OnPointerClick();
  Log::Warning("Click: '" + name + "' has no control to press");
  return false;
}

namespace {
// The window's preferences: full-screen, and the windowed size, place and display.
constexpr const char* kFullscreenPref = "Fullscreen";

void ReadWindowPrefs(const AppOptions& opts, RenderOptions& ro) {
  PrefStorage& prefs = Storage::Prefs();
  ro.fullscreen = opts.fullscreen || prefs.GetIntIn(kFullscreenPref, 0, 1, 0, 0) == 1;
  if (auto size = ParseWindowSize(opts.window)) {
    ro.windowWidth = size->w;
    ro.windowHeight = size->h;
  } else {
    ro.windowWidth = prefs.GetIntIn("WindowWidth", 320, 16384, ro.windowWidth, ro.windowWidth);
    ro.windowHeight = prefs.GetIntIn("WindowHeight", 180, 16384, ro.windowHeight, ro.windowHeight);
  }
  // A place far outside any desktop is an edited file: it opens centred.
  if (prefs.HasKey("WindowX") && prefs.HasKey("WindowY")) {
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    ro.windowX = prefs.GetIntIn("WindowX", -65536, 65536, centred, centred);
    ro.windowY = prefs.GetIntIn("WindowY", -65536, 65536, centred, centred);
  }
  ro.display = prefs.GetIntIn("WindowDisplay", 0, 63, 0, 0);
}

void WriteWindowPrefs(const RenderSystem& render) {
  if (!render.displayOpen() || !render.windowed()) return;
  const RenderSystem::WindowPlace p = render.windowPlace();
  if (p.w <= 0 || p.h <= 0) return;
  PrefStorage& prefs = Storage::Prefs();
  prefs.SetInt("WindowWidth", p.w);
  prefs.SetInt("WindowHeight", p.h);
  prefs.SetInt("WindowX", p.x);
  prefs.SetInt("WindowY", p.y);
  prefs.SetInt("WindowDisplay", p.display);
}

// SDL's virtual game controller (--virtual-pad): the tests' pad, driven by pad keys of
// the input script through SDL's own controller path.
class VirtualPad {
 public:
  bool Attach(std::string& error) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Zanshin virtual pad";
    desc.Rumble = [](void*, Uint16 low, Uint16 high) {
      Trace::Emit("padRumble", {{"low", low}, {"high", high}});
      return 0;
    };
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (!joystick_) error = std::string("cannot attach the virtual pad: ") + SDL_GetError();
    return joystick_ != nullptr;
  }
  ~VirtualPad() {
    if (joystick_) SDL_JoystickClose(joystick_);
  }
  // A pad key of the script moves the matching button, trigger or stick.
  void Press(Key key, bool down) {
    if (!joystick_ || !IsPadKey(key)) return;
    const int i = key - kPadKeyBase;
    const Sint16 full = down ? SDL_JOYSTICK_AXIS_MAX : 0;
    const Sint16 back = down ? SDL_JOYSTICK_AXIS_MIN : 0;
    switch (static_cast<PadInput>(i)) {
      case PadInput::LeftTrigger: SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, full); return;
      case PadInput::RightTrigger:
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, full);
        return;
      case PadInput::LeftXMinus: SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, back); return;
      case PadInput::LeftXPlus: SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, full); return;
      case PadInput::LeftYMinus: SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, back); return;
      case PadInput::LeftYPlus: SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, full); return;
      default:
        if (i < SDL_CONTROLLER_BUTTON_MAX) SDL_JoystickSetVirtualButton(joystick_, i, down ? 1 : 0);
    }
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

// Turns platform events into input and application notices.
struct PlatformEvents {
  Engine& engine;
  glm::vec2 logicalSize;
  RenderSystem* render = nullptr;
  bool paused = false;
  bool focused = true;
  bool quit = false;
  void Pause(bool value) {
    if (paused == value) return;
    paused = value;
    engine.SendApplicationPause(value);
  }
  // A desktop window that loses focus or is minimised tells the game first (the run
  // opens its pause menu, so play waits for the player), then pauses the application
  // (records save); coming back resumes the application, then gives focus back.
  void Focus(bool value) {
    if (focused == value) return;
    focused = value;
    if (!value) engine.SendApplicationFocus(false);
    Pause(!value);
    if (value) engine.SendApplicationFocus(true);
  }
  // An application notice by its script name ("pause", "resume", "focus-lost",
  // "focus-gained"), recorded for the session's replay.
  void Notice(const std::string& name) {
    ReplayEvent ev;
    ev.type = ReplayEvent::Type::App;
    ev.name = name;
    Recorder().Record(ev);
    if (name == "pause")
      Pause(true);
    else if (name == "resume")
      Pause(false);
    else if (name == "focus-lost")
      Focus(false);
    else if (name == "focus-gained")
      Focus(true);
  }
  // The window's own keys, before the game sees them: F11 and Alt+Enter toggle
  // full-screen, Ctrl+Q quits (through the same quit as closing the window, which
  // saves). True when the key was one of them.
  bool Shortcut(const SDL_KeyboardEvent& k) {
    const SDL_Keycode key = k.keysym.sym;
    const Uint16 mod = k.keysym.mod;
    const bool alt = mod & KMOD_ALT, ctrl = mod & KMOD_CTRL, gui = mod & KMOD_GUI;
    const bool toggle = (key == SDLK_F11 && !alt && !ctrl && !gui) ||
                        ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt && !ctrl && !gui);
    const bool quitKey = key == SDLK_q && ctrl && !alt && !gui;
    if (!toggle && !quitKey) return false;
    if (k.repeat) return true;
    if (quitKey) {
      Log::Info("Quit from the keyboard");
      quit = true;
    } else if (render && render->windowed()) {
      const bool on = !render->fullscreen();
      render->SetFullscreen(on);
      Storage::Prefs().SetInt(kFullscreenPref, on ? 1 : 0);
      Trace::Emit("window", {{"fullscreen", on}});
    }
    return true;
  }
  // `playingBack`: input comes from a replay, so the window's own input is dropped
  // (its shortcuts still work).
  void Handle(const SDL_Event& e, bool playingBack) {
    switch (e.type) {
      case SDL_QUIT: quit = true; return;
      case SDL_KEYDOWN:
        if (Shortcut(e.key) || playingBack) return;
        TranslateSdlEvent(e, logicalSize);
        return;
      case SDL_APP_WILLENTERBACKGROUND:
        if (!playingBack) Notice("pause");
        return;
      case SDL_APP_DIDENTERFOREGROUND:
        if (!playingBack) Notice("resume");
        return;
      case SDL_WINDOWEVENT:
        if (playingBack) return;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            if (focused) Notice("focus-lost");
            return;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            if (!focused) Notice("focus-gained");
            return;
          default: return;
        }
      default:
        if (!playingBack) TranslateSdlEvent(e, logicalSize);
    }
  }
};

// Presses a control by name, recorded for the session's replay.
void Click(Engine& engine, const std::string& name) {
  ReplayEvent ev;
  ev.type = ReplayEvent::Type::Click;
  ev.name = name;
  Recorder().Record(ev);
  ClickObjectByName(engine, name);
}

// Every queued key, touch and wheel step joins the session's replay.
void RecordQueuedInput(const Input::Queued& q) {
  ReplayEvent ev;
  switch (q.kind) {
    case Input::Queued::Kind::Key:
      ev.type = ReplayEvent::Type::Key;
      ev.key = q.key;
      ev.down = q.down;
      ev.scancode = q.scancode;
      ev.shortcut = q.shortcut;
      break;
    case Input::Queued::Kind::Touch:
      ev.type = ReplayEvent::Type::Touch;
      ev.touchId = q.fingerId;
      ev.phase = static_cast<int>(q.phase);
      ev.x = q.value.x;
      ev.y = q.value.y;
      break;
    case Input::Queued::Kind::Wheel:
      ev.type = ReplayEvent::Type::Wheel;
      ev.x = q.value.x;
      ev.y = q.value.y;
      break;
  }
  Recorder().Record(ev);
}

// Feeds one recorded event back as the session first met it.
void PlayBack(const ReplayEvent& ev, Engine& engine, PlatformEvents& events) {
  switch (ev.type) {
    case ReplayEvent::Type::Key: Input::QueueKey(ev.key, ev.down, ev.scancode, ev.shortcut); break;
    case ReplayEvent::Type::Touch:
      Input::QueueTouch(ev.touchId, static_cast<TouchPhase>(ev.phase), {ev.x, ev.y});
      break;
    case ReplayEvent::Type::Wheel: Input::QueueWheel({ev.x, ev.y}); break;
    case ReplayEvent::Type::Click: ClickObjectByName(engine, ev.name); break;
    case ReplayEvent::Type::App: events.Notice(ev.name); break;
  }
}

// A fresh folder for a playback's stores, removed when the playback ends.
struct ScratchDir {
  std::filesystem::path path;
  bool Make() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string tmpl = (base / "zanshin-replay-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return false;
    path = tmpl;
    return true;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};
// Starts the trace file (every log line joins it). False when it cannot be written.
bool OpenTrace(const std::string& path, std::unique_ptr<std::ofstream>& file, int& traceToken, int& logToken) {
  if (path.empty()) return true;
  file = std::make_unique<std::ofstream>(path, std::ios::trunc);
  if (!*file) return false;
  traceToken = Trace::AddWriter([t = file.get()](const nlohmann::json& ev) {
    *t << ev.dump() << '\n';
    if (kTraceLinesAtOnce) t->flush();
  });
  logToken = Log::AddListener([](LogLevel level, std::string_view text) {
    Trace::Emit("log", {{"level", LogLevelName(level)}, {"text", std::string(text)}});
  });
  return true;
}

// Loads the first scene, then starts the renderer while the scene's pictures are read
// on worker threads. False (with the reason) when the renderer cannot start.
bool LoadFirstScene(Engine& engine, RenderSystem& render, const std::string& scene, std::string& error) {
  engine.LoadSceneNow(scene);
  if (!render.displayOpen()) return true;
  render.PrefetchFrame();
  return render.StartRenderer(&error);
}

// Where rasterised pictures are kept between launches: --cache-dir, else a folder in
// the data folder given (so a run with its own data folder keeps to it), else the
// user's cache folder. Never the save itself.
std::string PictureCacheFolder(const AppOptions& opts) {
  namespace fs = std::filesystem;
  if (!opts.cacheDir.empty()) return (fs::path(opts.cacheDir) / "pictures").string();
  if (!opts.dataDir.empty()) return (fs::path(opts.dataDir) / "cache" / "pictures").string();
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    return (fs::path(xdg) / "zanshin" / "pictures").string();
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return (fs::path(home) / ".cache" / "zanshin" / "pictures").string();
  return {};
}

// What the run holds, for the state dump: measurements, not behaviour.
void AddCounters(Engine& engine, const PhysicsSystem& physics, const RenderSystem& render) {
  engine.AddStateProvider("counters", [&engine, &physics, &render](nlohmann::json& out) {
    long long components = 0;
    for (const auto& o : engine.objects()) {
      if (!o->activeInHierarchy()) continue;
      for (const auto& c : o->components())
        if (c->isActiveAndEnabled()) ++components;
    }
    out["objects"] = engine.objects().size();
    out["activeComponents"] = components;
    out["bodies"] = physics.bodyCount();
    out["colliders"] = physics.colliderCount();
    out["drawCalls"] = render.drawCallsLastFrame();
    out["textureBytes"] = render.textureBytes();
    out["audioBytes"] = AudioClip::LiveBytes();
  });
}
}  // namespace

namespace {
const Replay* g_playing = nullptr;
size_t g_nextEvent = 0;

// The replay's next event due at `frame`, in recorded order; null when none is left.
const ReplayEvent* NextReplayEvent(const Replay& replay, long long frame) {
  if (g_nextEvent >= replay.events.size() || replay.events[g_nextEvent].frame != frame) return nullptr;
  return &replay.events[g_nextEvent++];
}

// Compares what the playback computed with what the replay claims, says so in one
// line, and writes both when asked. 0 when they agree, 1 when not, 2 when the
// results file cannot be written.
int ReportPlayback(const Replay& replay, const std::string& resultsFile) {
  const ReplayRecorder& rec = Recorder();
  const bool reached = rec.hasResult() && rec.resultFrame() == replay.endFrame;
  const bool match = reached && rec.result() == replay.claim;
  std::string verdict = match      ? "the playback's results equal the claim"
                        : !reached ? "the playback reached no results at frame " + std::to_string(replay.endFrame)
                                   : "the playback's results differ from the claim";
  std::cout << "replay: " << verdict << "\n";
  if (!resultsFile.empty()) {
    nlohmann::json out = {{"build", replay.build},
                          {"endFrame", replay.endFrame},
                          {"claim", replay.claim},
                          {"results", rec.hasResult() ? rec.result() : nlohmann::json(nullptr)},
                          {"resultFrame", rec.resultFrame()},
                          {"match", match}};
    std::ofstream f(resultsFile, std::ios::trunc);
    f << out.dump(2) << '\n';
    f.flush();
    if (!f) return Fail("cannot write the replay results " + resultsFile);
  }
  return match ? 0 : 1;
}
}  // namespace

const Replay* PlayingReplay() { return g_playing; }
void SetPlayingReplay(const Replay* replay) {
  g_playing = replay;
  g_nextEvent = 0;
}

int RunApp(int argc, char** argv, const GameSetup& setup) noexcept {
  AppOptions opts;
  int code = 0;
  if (!ParseOptions(argc, argv, opts, code)) return code;
  // A playback takes its seed, scene and options from the replay, and its stores
  // from a fresh folder: it never reads or writes the player's own.
  Replay playback;
  const bool replaying = !opts.replayFile.empty();
  ScratchDir scratch;
  if (replaying) {
    std::string err;
    if (!LoadReplay(opts.replayFile, playback, err)) return Fail(err);
    if (playback.ads != "on" && playback.ads != "off") return Fail(opts.replayFile + ": the replay's ads option");
    if (playback.services != "local" && playback.services != "fail" && playback.services != "online")
      return Fail(opts.replayFile + ": the replay's services option");
    if (!playback.safeArea.empty() && !ParseSafeArea(playback.safeArea))
      return Fail(opts.replayFile + ": the replay's safe area");
    if (!scratch.Make()) return Fail("cannot make a folder for the playback's stores");
    opts.seed = playback.seed;
    opts.scene = playback.scene;
    opts.controls = playback.controls;
    opts.safeArea = playback.safeArea;
    opts.ads = playback.ads;
    // A playback never reaches a server: the boards it would report to are its own.
    opts.services = playback.services == "fail" ? "fail" : "local";
    opts.profile = playback.profile;
    opts.dt = playback.fixedDt;
    opts.dataDir = scratch.path.string();
    opts.frames = opts.frames ? std::min(*opts.frames, playback.endFrame) : playback.endFrame;
  }
  if (!opts.replayResultsFile.empty() && !PathWritable(opts.replayResultsFile))
    return Fail("cannot write the replay results " + opts.replayResultsFile);
  if (opts.scene.empty()) opts.scene = setup.firstScene;

  // Everything that can be refused is checked before anything is written.
  InputScript script;
  if (!opts.inputFile.empty()) {
    std::string err;
    if (!script.Load(opts.inputFile, err)) return Fail(err);
  }
  if (!opts.traceFile.empty() && !PathWritable(opts.traceFile))
    return Fail("cannot write the trace file " + opts.traceFile);
  if (!opts.stateOutFile.empty() && !PathWritable(opts.stateOutFile))
    return Fail("cannot write the state file " + opts.stateOutFile);
  if (!opts.screenshotFile.empty() && !PathWritable(opts.screenshotFile))
    return Fail("cannot write the screenshot " + opts.screenshotFile);
  if (!opts.frameStatsFile.empty() && !PathWritable(opts.frameStatsFile))
    return Fail("cannot write the frame statistics " + opts.frameStatsFile);

  // The stores' folder. Automation (--headless) without a folder of its own gets a
  // fresh one, removed at exit, so a bot run never touches the player's save.
  std::filesystem::path tempData;
  if (opts.dataDir.empty() && opts.headless) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "zanshin-headless-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) return Fail("cannot make a temporary data folder");
    tempData = pattern;
    opts.dataDir = pattern;
  }
  struct RemoveTemp {
    std::filesystem::path dir;
    ~RemoveTemp() {
      if (dir.empty()) return;
      Storage::Close();
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } removeTemp{tempData};
  if (!opts.dataDir.empty()) Storage::SetDataDir(opts.dataDir);

  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  Log::SetConsoleLevel(ParseLevel(opts.logLevel));

  // Without its assets the game cannot start: one line, nothing written.
  const std::string assets = setup.findAssets ? setup.findAssets(opts) : opts.assetsDir;
  if (setup.findAssets && assets.empty())
    return Fail(opts.assetsDir.empty() ? "cannot find the game's assets; give their folder with --assets DIR"
                                       : "no game assets in " + opts.assetsDir);
  // The build that plays a replay must be the one that made it.
  const std::string build = BuildIdentity(assets.empty() ? std::string("assets") : assets);
  if (replaying && playback.build != build)
    return Fail("the replay was made by another build (" + playback.build + "; this one is " + build + ")");
  if (setup.startLoading) setup.startLoading(opts);
  // Then the display: without one, windowed mode says so and stops.
  RenderSystem render;
  if (!assets.empty()) render.SetAssetRoot(assets);
  RasterCache::SetFolder(PictureCacheFolder(opts));
  RenderOptions ro;
  const bool draw = !opts.headless || !opts.screenshotFile.empty() || opts.renderEveryFrame;
  ro.backend = opts.headless ? RenderOptions::Backend::Offscreen : RenderOptions::Backend::Window;
  ro.drawEveryFrame = opts.renderEveryFrame;
  if (!opts.headless) ReadWindowPrefs(opts, ro);
#if defined(__linux__) && !defined(__ANDROID__)
  // Without a display server, say so before SDL's probing prints its own complaints.
  if (!opts.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    std::cerr << "zanshin: no display (DISPLAY is not set); run with --headless\n";
    return 1;
  }
#endif
  // The window now; its GL renderer (the driver's long start) once the first scene is
  // loaded and its pictures are being read on worker threads.
  auto renderFailed = [&](const std::string& why) {
    std::cerr << "zanshin: " << (opts.headless ? "cannot render off-screen: " : "no display: ") << why << "\n";
    return 1;
  };
  if (draw) {
    std::string why;
    if (!render.OpenDisplay(ro, &why)) return renderFailed(why);
    if (render.windowed() && !assets.empty() && !render.SetWindowIcon(assets + "/icon/zanshin.svg"))
      Log::Debug("No window icon: " + std::string(SDL_GetError()));
  }
  // Game controllers: those plugged in now and later arrive as device events. SDL
  // knows the common pads from its own mapping database ($SDL_GAMECONTROLLERCONFIG adds more).
  const bool pads = !opts.headless || opts.virtualPad;
  if (pads && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning(std::string("No game controllers: ") + SDL_GetError());
  VirtualPad virtualPad;
  if (opts.virtualPad) {
    std::string why;
    if (!virtualPad.Attach(why)) return Fail(why);
  }
  if (!opts.screenshotFile.empty()) render.RequestScreenshot(opts.screenshotFile, opts.screenshotFrame);
  const glm::vec2 logicalSize{static_cast<float>(ro.logicalWidth), static_cast<float>(ro.logicalHeight)};
  Input::SetScreenSize(logicalSize);

  Audio::Init(opts.headless ? Audio::Mode::Simulated : Audio::Mode::Real);
  Random::Seed(opts.seed.value_or(1));
  // How this launch plays, as the replay records it: --controls, else the player's choice.
  opts.controls =
      ResolveControls(opts.controls, Storage::Prefs().GetIntIn(kControlsPref, 0, 2, 2, 2), Input::TouchscreenPresent());
  if (replaying) {
    SetPlayingReplay(&playback);
  } else {
    Replay header;
    header.build = build;
    header.seed = opts.seed.value_or(1);
    header.scene = opts.scene;
    header.controls = opts.controls;
    header.safeArea = opts.safeArea;
    header.ads = opts.ads;
    header.services = opts.services;
    header.profile = opts.profile;
    header.fixedDt = opts.dt;
    Recorder().Begin(header);
    Input::SetQueueObserver(RecordQueuedInput);
  }
  int exitCode = 0;
  {
    // The services outlive the engine, whose teardown may still call into them.
    InputSystem input;
    UiSystem ui;
    PhysicsSystem physics;
    AudioSystem audio;
    Engine engine;
    // Input first, the UI right after it (it turns this frame's touches into events).
    engine.AddSystem(&input);
    engine.AddSystem(&ui);
    engine.AddSystem(&physics);
    engine.AddSystem(&AnimatorSystem::Get());
    engine.AddSystem(&render);
    engine.AddSystem(&audio);
    if (render.displayOpen()) ui.AttachToRenderer(render);
    PlatformEvents events{engine, logicalSize, &render};
    OnPageShown([&events](bool shown) { events.Focus(shown); });

    if (setup.registerContent) setup.registerContent(engine, opts);
    AddCounters(engine, physics, render);
    std::unique_ptr<FrameStats> stats;
    if (!opts.frameStatsFile.empty()) {
      stats = std::make_unique<FrameStats>(opts.frameBudgetMs, g_processStart);
      engine.SetPhaseRecorder(stats.get());
    }
    std::unique_ptr<std::ofstream> trace;
    int traceToken = 0, logToken = 0;
    std::string err;
    if (!engine.HasScene(opts.scene)) {
      exitCode = Fail("unknown scene \"" + opts.scene + "\"");
    } else if (!OpenTrace(opts.traceFile, trace, traceToken, logToken)) {
      exitCode = Fail("cannot write the trace file " + opts.traceFile);
    } else if (stats && !stats->Open(opts.frameStatsFile)) {
      exitCode = Fail("cannot write the frame statistics " + opts.frameStatsFile);
    } else if (!LoadFirstScene(engine, render, opts.scene, err)) {
      exitCode = renderFailed(err);
    } else {
      long long maxFrames = -1;
      if (opts.frames) maxFrames = *opts.frames;
      if (opts.headless && opts.seconds) {
        // Headless frames are fixed steps: the count is exact.
        // Both are held to finite ranges, so the count fits its integer.
        long long f = static_cast<long long>(std::ceil(*opts.seconds / opts.dt - 1e-4));
        maxFrames = maxFrames < 0 ? f : std::min(maxFrames, f);
      }
      double elapsed = 0.0;
      auto last = std::chrono::steady_clock::now();
      long long n = 0;
      // One frame; false when the run is over.
      auto step = [&]() -> bool {
        ++n;
        if ((maxFrames >= 0 && n > maxFrames) || g_terminate) return false;
        // Everything the frame does is timed, its events and scripted input included.
        if (stats) stats->OpenFrame();
        float dt = opts.dt;
        if (replaying && !playback.stepsMicros.empty())
          dt = static_cast<float>(static_cast<double>(playback.stepsMicros[static_cast<size_t>(n - 1)]) / 1e6);
        if (!opts.headless) {
          // Real time, held to a sane step so a stall does not jump the world, in whole
          // microseconds so the session's replay holds it exactly.
          auto now = std::chrono::steady_clock::now();
          if (!replaying)
            dt = QuantizeStep(std::clamp(std::chrono::duration<float>(now - last).count(), 0.0005f, 0.1f));
          last = now;
        }
        Recorder().FrameStep(n, dt, opts.headless);
        if (!opts.headless) {
          if (render.initialized()) render.PollEvents([&](const SDL_Event& e) { events.Handle(e, replaying); });
          if (events.quit) return false;
        } else if (opts.virtualPad) {
          SDL_Event e;
          while (SDL_PollEvent(&e)) events.Handle(e, replaying);
        }
        const auto frameStart = std::chrono::steady_clock::now();
        if (!opts.headless && opts.seconds && elapsed >= *opts.seconds) return false;
        if (setup.beforeFrame) setup.beforeFrame(engine);
        bool quit = false;
        if (replaying) {
          for (const ReplayEvent* ev = NextReplayEvent(playback, n); ev; ev = NextReplayEvent(playback, n))
            PlayBack(*ev, engine, events);
        }
        for (const auto& ev : script.EventsFor(n)) {
          switch (ev.type) {
            case ScriptEvent::Type::Key: {
              const Key key = Input::KeyFromName(ev.name);
              if (opts.virtualPad && IsPadKey(key))
                virtualPad.Press(key, ev.down);  // through SDL, as a real pad's button
              else
                Input::QueueKey(key, ev.down);
              break;
            }
            case ScriptEvent::Type::Touch: Input::QueueTouch(ev.touchId, ParsePhase(ev.phase), {ev.x, ev.y}); break;
            case ScriptEvent::Type::Click: Click(engine, ev.name); break;
            case ScriptEvent::Type::Wheel: Input::QueueWheel({0.0f, ev.y}); break;
            case ScriptEvent::Type::App:
              if (ev.name == "quit")
                quit = true;
              else
                events.Notice(ev.name);
              break;
          }
        }
        if (quit) return false;
        engine.Frame(dt);
        if (stats) stats->FrameEnds(Time::frameCount(), render.drawCallsLastFrame());
        elapsed += dt;
        // A browser's page paces the frames itself: the loop never waits there.
        if (!kFramesPacedByPage && !opts.headless && !render.pacesFrames()) {
          // A display that does not pace the frames: keep to the game's target rate.
          const double wait =
              Time::FrameCapWait(std::chrono::duration<double>(std::chrono::steady_clock::now() - last).count());
          if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
        if (engine.quitRequested()) return false;
        // A display that does not pace the frames (no vsync, or a virtual one) would
        // have the loop spin as fast as it can: hold it to the display's refresh.
        if (!kFramesPacedByPage && render.windowed() && render.initialized())
          std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(render.refreshPeriod() - 0.0005));
        return true;
      };
      // What ends the run, once the frames are over.
      auto finish = [&] {
        if (render.screenshotPending()) {
          // The run ended before the requested frame: capture the last one instead.
          render.RenderFrame();
          if (render.SaveScreenshot(opts.screenshotFile))
            Log::Warning("Screenshot frame was not reached; wrote the last frame");
          else
            exitCode = Fail("cannot write the screenshot " + opts.screenshotFile);
        }
        if (render.screenshotFailed()) exitCode = Fail("cannot write the screenshot " + opts.screenshotFile);
        if (replaying) exitCode = std::max(exitCode, ReportPlayback(playback, opts.replayResultsFile));
        WriteWindowPrefs(render);
        engine.SendApplicationQuit();
        if (setup.afterQuit) setup.afterQuit();
        engine.SetPhaseRecorder(nullptr);
        if (stats && !stats->Finish()) exitCode = Fail("cannot write the frame statistics " + opts.frameStatsFile);
        if (!opts.stateOutFile.empty()) {
          nlohmann::json state = nlohmann::json::object();
          state["scene"] = engine.activeScene();
          state["timeScale"] = Time::timeScale();
          state["frame"] = Time::frameCount();
          engine.WriteState(state);
          std::ofstream out(opts.stateOutFile, std::ios::trunc);
          out << state.dump(2) << '\n';
          out.flush();
          if (!out) exitCode = Fail("cannot write the state file " + opts.stateOutFile);
        }
        if (trace) trace->flush();
      };
      RunFrames(step, finish, opts.headless);
    }
    ui.DetachFromRenderer();
    if (logToken) Log::RemoveListener(logToken);
    if (traceToken) Trace::RemoveWriter(traceToken);
    // A trace cut short by a full disk is a failed run, not a quiet one.
    if (trace && !trace->flush()) exitCode = Fail("cannot write the trace file " + opts.traceFile);
  }
  Input::SetQueueObserver(nullptr);
  Recorder().Stop();
  SetPlayingReplay(nullptr);
  Audio::Shutdown();
  ClosePads();
  if (pads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  render.Shutdown();
  return exitCode;
}

}  // namespace engine
