/*
 * Sends each log line to a colour console on stderr and to the registered listeners, all kept in
 * one process-wide state. A thread that has set a hold list gets its lines appended there instead,
 * reaching neither.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>

namespace engine {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

namespace {
struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::map<int, Log::Listener> listeners;
  int nextToken = 1;
  LogState() {
    console = spdlog::stderr_color_mt("zanshin");
    console->set_pattern("[%l] %v");
    console->set_level(spdlog::level::warn);
  }
};
LogState& State() {
  // Built once, on first use: spdlog throws if a logger name is registered twice.
  static LogState state;
  return state;
}
spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}
// Not owned: the list must outlive the hold, which passing null ends.
thread_local std::vector<Log::HeldLine>* t_held = nullptr;
}  // namespace

namespace Log {
void HoldOnThisThread(std::vector<HeldLine>* held) { t_held = held; }
void Write(LogLevel level, std::string_view text) {
  if (t_held) {
    t_held->push_back({level, std::string(text)});
    return;
  }
  auto& s = State();
  // The text goes in as an argument, so braces in it are not read as format fields.
  s.console->log(ToSpd(level), "{}", text);
  // Copy so a listener may remove itself while being called.
  auto listeners = s.listeners;
  for (auto& [token, fn] : listeners) fn(level, text);
}
int AddListener(Listener listener) {
  auto& s = State();
  int token = s.nextToken++;
  s.listeners.emplace(token, std::move(listener));
  return token;
}
void RemoveListener(int token) { State().listeners.erase(token); }
void SetConsoleLevel(LogLevel level) { State().console->set_level(ToSpd(level)); }
bool Wanted(LogLevel level) {
  auto& s = State();
  // Listeners get every level, so a single one makes even Debug wanted while the console stays at
  // warn.
  return !s.listeners.empty() || s.console->should_log(ToSpd(level));
}
}  // namespace Log

}  // namespace engine
