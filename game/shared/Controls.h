#pragma once
// The player's controls: every action of play has one key (kept by where it sits on
// the keyboard, so the layout does not move it) and one game-controller button,
// stored in the preferences ("Key<Action>", "Pad<Action>") and read back at launch.
//
//   Controls::Down(a) / Held(a)       the action's key or button, pressed this frame / held
//   Controls::KeyOf(a) / PadOf(a)     what it is bound to now
//   Controls::BindKey(a, sc)          binds and stores; an action that had it takes the old one
//   Controls::BindPad(a, pad)
//   Controls::ResetAll()              every action back to its default, stored
//   Controls::KeyLabel(a) / PadLabel(a)   what to print for it ("W", "Pad X")
//   Controls::Reload()                forget the cached bindings (a new data folder, tests)
//   Controls::WriteState(out)         {"keys":{"Strike":"Space",...},"pad":{...},"playMode":"Auto"}
//   Controls::StoredPlayMode() / SetPlayMode(m)   keyboard, touch or auto ("Controls")
//   Controls::KeyboardPlay(m, touchscreen)        whether a mode plays by keyboard here
//
// Escape (the way back) and Return (press the focused button) are the menus' own and
// are not actions; Escape also pauses a run, beside the bound pause key.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/input/Input.h"

namespace zanshin {

enum class Action { Strike, Jump, Slide, Smoke, Sprint, Ability1, Ability2, Ability3, Pause, Count };
constexpr int kActionCount = static_cast<int>(Action::Count);

// One row per action: its name in the preferences and the state dump, its caption on
// the Controls page, and its defaults by SDL name.
// How a run is played: keys (with the mouse's drags and the pad beside them), the
// touch controls, or touch exactly when the device has a touchscreen. Stored by its
// number under engine::kControlsPref, which the start-up resolves.
enum class PlayMode { Keyboard, Touch, Auto, Count };
const char* PlayModeName(PlayMode m);  // "Keyboard", "Touch", "Auto"

struct ActionRow {
  Action action;
  const char* name;
  const char* caption;
  const char* defaultKey;
  const char* defaultPad;
};

class Controls {
 public:
  static const std::array<ActionRow, kActionCount>& Rows();
  static const ActionRow& Row(Action a);

  static bool Down(Action a);
  static bool Held(Action a);
  static engine::Scancode KeyOf(Action a);
  static engine::Key PadOf(Action a);
  static void BindKey(Action a, engine::Scancode sc);
  static void BindPad(Action a, engine::Key pad);
  static void ResetAll();
  static std::string KeyLabel(Action a);
  static std::string PadLabel(Action a);
  static void Reload();
  static void WriteState(nlohmann::json& out);

  static PlayMode StoredPlayMode();
  static void SetPlayMode(PlayMode m);
  static bool KeyboardPlay(PlayMode m, bool touchscreen);
};

}  // namespace zanshin
