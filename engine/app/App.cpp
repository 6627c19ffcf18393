#include "engine/app/App.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/app/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PointerHandlers.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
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

int RunApp(int argc, char** argv, const GameSetup& setup) {
  AppOptions opts;
  int code = 0;
  if (!ParseOptions(argc, argv, opts, code)) return code;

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
  if (!opts.headless) return Fail("windowed mode needs the display backend; run with --headless");

  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  Log::SetConsoleLevel(ParseLevel(opts.logLevel));

  std::unique_ptr<std::ofstream> trace;
  int traceToken = 0, logToken = 0;
  if (!opts.traceFile.empty()) {
    trace = std::make_unique<std::ofstream>(opts.traceFile, std::ios::trunc);
    if (!*trace) return Fail("cannot write the trace file " + opts.traceFile);
    traceToken = Trace::AddWriter([t = trace.get()](const nlohmann::json& ev) { *t << ev.dump() << '\n'; });
    logToken = Log::AddListener([](LogLevel level, std::string_view text) {
      Trace::Emit("log", {{"level", LogLevelName(level)}, {"text", std::string(text)}});
    });
  }

  Random::Seed(opts.seed.value_or(1));
  int exitCode = 0;
  {
    Engine engine;
    InputSystem input;
    engine.AddSystem(&input);
    if (setup.registerContent) setup.registerContent(engine, opts);
    if (!engine.HasScene(opts.scene)) {
      exitCode = Fail("unknown scene \"" + opts.scene + "\"");
    } else {
      engine.LoadSceneNow(opts.scene);
      long long maxFrames = -1;
      if (opts.frames) maxFrames = *opts.frames;
      if (opts.seconds) {
        long long f = static_cast<long long>(std::ceil(*opts.seconds / opts.dt - 1e-9));
        maxFrames = maxFrames < 0 ? f : std::min(maxFrames, f);
      }
      bool quit = false;
      for (long long n = 1; maxFrames < 0 || n <= maxFrames; ++n) {
        if (g_terminate) break;
        if (setup.beforeFrame) setup.beforeFrame(engine);
        for (const auto& ev : script.EventsFor(n)) {
          switch (ev.type) {
            case ScriptEvent::Type::Key: Input::QueueKey(Input::KeyFromName(ev.name), ev.down); break;
            case ScriptEvent::Type::Touch:
              Input::QueueTouch(ev.touchId, ParsePhase(ev.phase), {ev.x, ev.y});
              break;
            case ScriptEvent::Type::Click: ClickObjectByName(engine, ev.name); break;
            case ScriptEvent::Type::App:
              if (ev.name == "pause") engine.SendApplicationPause(true);
              else if (ev.name == "resume") engine.SendApplicationPause(false);
              else quit = true;
              break;
          }
        }
        if (quit) break;
        engine.Frame(opts.dt);
        if (engine.quitRequested()) break;
      }
      engine.SendApplicationQuit();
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
    }
  }
  if (logToken) Log::RemoveListener(logToken);
  if (traceToken) Trace::RemoveWriter(traceToken);
  return exitCode;
}

}  // namespace engine
