#pragma once
// Scripted input: JSON Lines, one event per line.
//   {"frame":N, "key":"space", "action":"down"|"up"}
//   {"frame":N, "touch":{"id":0, "phase":"began"|"moved"|"stationary"|"ended"|"canceled", "x":X, "y":Y}}
//   {"frame":N, "click":"ObjectName"}
//   {"frame":N, "wheel":STEPS}      the mouse wheel; negative rolls it towards the player
//   {"frame":N, "app":"pause"|"resume"|"quit"|"focus-lost"|"focus-gained"}
//     pause/resume: the application goes to the background and comes back (phone);
//     focus-lost/focus-gained: the desktop window loses or regains focus (also minimise
//     and restore), which also pauses and resumes the application.
#include <map>
#include <string>
#include <vector>

namespace engine {

struct ScriptEvent {
  enum class Type { Key, Touch, Click, Wheel, App } type = Type::Key;
  long long frame = 0;
  int line = 0;
  std::string name;  // key name, click target, app notice
  bool down = false;
  int touchId = 0;
  std::string phase;
  float x = 0, y = 0;
};

class InputScript {
 public:
  // Returns false with a one-line message ("FILE:LINE: problem") on the first bad line.
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& text, const std::string& sourceName, std::string& error);
  // Events of one frame, in file order.
  const std::vector<ScriptEvent>& EventsFor(long long frame) const;
  bool empty() const { return byFrame_.empty(); }
  long long lastFrame() const { return byFrame_.empty() ? 0 : byFrame_.rbegin()->first; }

 private:
  std::map<long long, std::vector<ScriptEvent>> byFrame_;
};

}  // namespace engine
