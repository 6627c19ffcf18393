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

#include "engine/anim/AnimatorSystem.h"
#include "engine/app/FrameStats.h"
#include "engine/app/InputScript.h"
#include "engine/app/MainLoop.h"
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
#include "engine/render/RenderSystem.h"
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
// Turns platform events into input and application notices.
struct PlatformEvents {
  Engine& engine;
  glm::vec2 logicalSize;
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
  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit = true; return;
      case SDL_APP_WILLENTERBACKGROUND: Pause(true); return;
      case SDL_APP_DIDENTERFOREGROUND: Pause(false); return;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED: Focus(false); return;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED: Focus(true); return;
          default: return;
        }
      default: TranslateSdlEvent(e, logicalSize);
    }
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

int RunApp(int argc, char** argv, const GameSetup& setup) noexcept {
  AppOptions opts;
  int code = 0;
  if (!ParseOptions(argc, argv, opts, code)) return code;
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

  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  Log::SetConsoleLevel(ParseLevel(opts.logLevel));

  // Without its assets the game cannot start: one line, nothing written.
  const std::string assets = setup.findAssets ? setup.findAssets(opts) : opts.assetsDir;
  if (setup.findAssets && assets.empty())
    return Fail(opts.assetsDir.empty() ? "cannot find the game's assets; give their folder with --assets DIR"
                                       : "no game assets in " + opts.assetsDir);
  if (setup.startLoading) setup.startLoading(opts);
  // Then the display: without one, windowed mode says so and stops.
  RenderSystem render;
  if (!assets.empty()) render.SetAssetRoot(assets);
  RenderOptions ro;
  const bool draw = !opts.headless || !opts.screenshotFile.empty() || opts.renderEveryFrame;
  ro.backend = opts.headless ? RenderOptions::Backend::Offscreen : RenderOptions::Backend::Window;
  ro.drawEveryFrame = opts.renderEveryFrame;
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
  }
  if (!opts.screenshotFile.empty()) render.RequestScreenshot(opts.screenshotFile, opts.screenshotFrame);
  const glm::vec2 logicalSize{static_cast<float>(ro.logicalWidth), static_cast<float>(ro.logicalHeight)};
  Input::SetScreenSize(logicalSize);

  Audio::Init(opts.headless ? Audio::Mode::Simulated : Audio::Mode::Real);
  Random::Seed(opts.seed.value_or(1));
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
    PlatformEvents events{engine, logicalSize};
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
        float dt = opts.dt;
        if (!opts.headless) {
          // Real time, held to a sane step so a stall does not jump the world.
          auto now = std::chrono::steady_clock::now();
          dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0005f, 0.1f);
          last = now;
          if (render.initialized()) render.PollEvents([&](const SDL_Event& e) { events.Handle(e); });
          if (events.quit) return false;
        }
        if (!opts.headless && opts.seconds && elapsed >= *opts.seconds) return false;
        if (setup.beforeFrame) setup.beforeFrame(engine);
        bool quit = false;
        for (const auto& ev : script.EventsFor(n)) {
          switch (ev.type) {
            case ScriptEvent::Type::Key: Input::QueueKey(Input::KeyFromName(ev.name), ev.down); break;
            case ScriptEvent::Type::Touch: Input::QueueTouch(ev.touchId, ParsePhase(ev.phase), {ev.x, ev.y}); break;
            case ScriptEvent::Type::Click: ClickObjectByName(engine, ev.name); break;
            case ScriptEvent::Type::Wheel: Input::QueueWheel({0.0f, ev.y}); break;
            case ScriptEvent::Type::App:
              if (ev.name == "pause")
                events.Pause(true);
              else if (ev.name == "resume")
                events.Pause(false);
              else if (ev.name == "focus-lost")
                events.Focus(false);
              else if (ev.name == "focus-gained")
                events.Focus(true);
              else
                quit = true;
              break;
          }
        }
        if (quit) return false;
        engine.Frame(dt);
        if (stats) stats->FrameEnds(Time::frameCount());
        elapsed += dt;
        return !engine.quitRequested();
      };
      // What ends the run, once the frames are over.
      auto finish = [&] {
        if (render.screenshotPending()) {
          // The run ended before the requested frame: capture the last one instead.
          render.RenderFrame();
          render.SaveScreenshot(opts.screenshotFile);
          Log::Warning("Screenshot frame was not reached; wrote the last frame");
        }
        engine.SendApplicationQuit();
        engine.SetPhaseRecorder(nullptr);
        if (stats && !stats->Write(opts.frameStatsFile))
          exitCode = Fail("cannot write the frame statistics " + opts.frameStatsFile);
        if (!opts.stateOutFile.empty()) {
          nlohmann::json state = nlohmann::json::object();
          state["scene"] = engine.activeScene();
          state["timeScale"] = Time::timeScale();
          state["frame"] = Time::frameCount();
          engine.WriteState(state);
          std::ofstream out(opts.stateOutFile, std::ios::trunc);
          out << state.dump(2) << '\n';
          if (!out) exitCode = Fail("cannot write the state file " + opts.stateOutFile);
        }
        if (trace) trace->flush();
      };
      RunFrames(step, finish, opts.headless);
    }
    ui.DetachFromRenderer();
    if (logToken) Log::RemoveListener(logToken);
    if (traceToken) Trace::RemoveWriter(traceToken);
  }
  Audio::Shutdown();
  render.Shutdown();
  return exitCode;
}

}  // namespace engine
