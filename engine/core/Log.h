#pragma once
// The game's diagnostic log. Every line goes to the console logger (spdlog) and to
// every listener (the trace writer, tests), with its exact text.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "debug", "info", "warning", "error"

namespace Log {
void Write(LogLevel level, std::string_view text);
inline void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }
// A name in a message, in double quotes: "Idle".
inline std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

using Listener = std::function<void(LogLevel, std::string_view)>;
// Returns a token for RemoveListener.
int AddListener(Listener listener);
void RemoveListener(int token);

// Lowest level printed on the console (the listeners always get every line).
void SetConsoleLevel(LogLevel level);
// Whether a line of `level` reaches anyone (a listener, or the console at its level):
// lines whose text is costly to build are built only then.
bool Wanted(LogLevel level);

// Lines written on this thread are kept in `held` instead of said (a worker's lines
// wait there for the main thread, so they reach the trace in its order); nullptr
// says them again. Per thread.
struct HeldLine {
  LogLevel level;
  std::string text;
};
void HoldOnThisThread(std::vector<HeldLine>* held);
}  // namespace Log

}  // namespace engine
