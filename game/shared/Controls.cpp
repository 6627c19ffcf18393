/*
 * Maps the game's actions to one key and one pad button each, and answers whether an action is
 * down or held on either device. The bindings live in one static record that Loaded() fills from
 * the preferences on first use; queries and rebinding go through it. Rebinding updates the record
 * and the preferences together, while the play mode is kept in the preferences alone and read
 * afresh each time.
 */
#include "game/shared/Controls.h"

#include <SDL2/SDL_scancode.h>

#include <nlohmann/json.hpp>

#include "engine/app/Options.h"
#include "engine/storage/Storage.h"

namespace zanshin {

namespace {

using engine::Input;

// Rows are looked up by the action's numeric value, so they have to stand in the order of the
// Action enum. The second column is also part of the preference names ("KeyJump", "PadJump"):
// renaming one loses the player's stored binding.
constexpr std::array<ActionRow, kActionCount> kRows{{
    {Action::Strike, "Strike", "STRIKE", "space", "pad x"},
    {Action::Jump, "Jump", "JUMP", "w", "pad a"},
    {Action::Slide, "Slide", "SLIDE", "s", "pad b"},
    {Action::Smoke, "Smoke", "SMOKE", "a", "pad y"},
    {Action::Sprint, "Sprint", "SPRINT (HELD)", "d", "pad righttrigger"},
    {Action::Ability1, "Ability1", "ABILITY 1", "q", "pad leftshoulder"},
    {Action::Ability2, "Ability2", "ABILITY 2", "e", "pad rightshoulder"},
    {Action::Ability3, "Ability3", "ABILITY 3", "r", "pad lefttrigger"},
    {Action::Pause, "Pause", "PAUSE", "p", "pad start"},
}};

// While `loaded` is false the arrays hold zeros and not bindings, so readers take the record from
// Loaded() and not from B().
struct Bindings {
  bool loaded = false;
  std::array<engine::Scancode, kActionCount> keys{};
  std::array<engine::Key, kActionCount> pads{};
};
Bindings& B() {
  static Bindings b;
  return b;
}

int I(Action a) { return static_cast<int>(a); }
std::string KeyPref(Action a) { return std::string("Key") + kRows[static_cast<size_t>(I(a))].name; }
std::string PadPref(Action a) { return std::string("Pad") + kRows[static_cast<size_t>(I(a))].name; }
engine::Scancode DefaultKey(const ActionRow& r) { return Input::DefaultScancodeOf(Input::KeyFromName(r.defaultKey)); }
engine::Key DefaultPad(const ActionRow& r) { return Input::KeyFromName(r.defaultPad); }
// Pad buttons are stored by their index, keys by scancode.
constexpr int kPadCount = static_cast<int>(engine::PadInput::Count);

Bindings& Loaded() {
  Bindings& b = B();
  if (b.loaded) return b;
  b.loaded = true;
  engine::PrefStorage& prefs = engine::Storage::Prefs();
  for (const ActionRow& r : kRows) {
    const size_t i = static_cast<size_t>(I(r.action));
    const engine::Scancode key = DefaultKey(r);
    // Pads are stored as an offset from kPadKeyBase, so 0 is a real button; for keys the range
    // starts at 1, as scancode 0 is SDL's unknown key.
    const int pad = DefaultPad(r) - engine::kPadKeyBase;
    // A stored value out of range (an edited file) reads as the default, with a warning.
    b.keys[i] = prefs.GetIntIn(KeyPref(r.action), 1, SDL_NUM_SCANCODES - 1, key, key);
    b.pads[i] = engine::PadKey(prefs.GetIntIn(PadPref(r.action), 0, kPadCount - 1, pad, pad));
  }
  return b;
}

// Binds `code` to `a` in `table`; an action that had it takes `a`'s old one, so no two
// actions share a key and none is left without.
template <typename T>
void Bind(std::array<T, kActionCount>& table, Action a, T code, std::string (*pref)(Action), int (*stored)(T)) {
  // Serves keys and pads alike: `pref` names the preference and `stored` turns a code into the
  // number kept there.
  const size_t i = static_cast<size_t>(I(a));
  const T old = table[i];
  // Binding a code the action already has ends here, with nothing written.
  if (old == code) return;
  for (const ActionRow& r : kRows) {
    const size_t j = static_cast<size_t>(I(r.action));
    if (j != i && table[j] == code) {
      // The swap, by example: with Jump on w and Slide on s, binding Slide to w gives Jump s here,
      // and Slide gets w after the loop. Both changes are stored.
      table[j] = old;
      engine::Storage::Prefs().SetInt(pref(r.action), stored(old));
    }
  }
  table[i] = code;
  engine::Storage::Prefs().SetInt(pref(a), stored(code));
}
int StoredKey(engine::Scancode sc) { return sc; }
// The inverse of the PadKey() call in Loaded(); the two have to change together.
int StoredPad(engine::Key k) { return k - engine::kPadKeyBase; }

}  // namespace

const std::array<ActionRow, kActionCount>& Controls::Rows() { return kRows; }
const ActionRow& Controls::Row(Action a) { return kRows[static_cast<size_t>(I(a))]; }

bool Controls::Down(Action a) {
  const Bindings& b = Loaded();
  const size_t i = static_cast<size_t>(I(a));
  // Pad buttons share the key query, as their codes are passed to the same Input call.
  return Input::GetScancodeDown(b.keys[i]) || Input::GetScancodeDown(b.pads[i]);
}

bool Controls::Held(Action a) {
  const Bindings& b = Loaded();
  const size_t i = static_cast<size_t>(I(a));
  return Input::GetScancode(b.keys[i]) || Input::GetScancode(b.pads[i]);
}

engine::Scancode Controls::KeyOf(Action a) { return Loaded().keys[static_cast<size_t>(I(a))]; }
engine::Key Controls::PadOf(Action a) { return Loaded().pads[static_cast<size_t>(I(a))]; }

void Controls::BindKey(Action a, engine::Scancode sc) {
  // The same range that Loaded() accepts, so a binding that is taken here also survives the next
  // start.
  if (sc <= 0 || sc >= SDL_NUM_SCANCODES) return;
  Bind(Loaded().keys, a, sc, KeyPref, StoredKey);
}

void Controls::BindPad(Action a, engine::Key pad) {
  if (!engine::IsPadKey(pad)) return;
  Bind(Loaded().pads, a, pad, PadPref, StoredPad);
}

void Controls::ResetAll() {
  Bindings& b = Loaded();
  engine::PrefStorage& prefs = engine::Storage::Prefs();
  for (const ActionRow& r : kRows) {
    const size_t i = static_cast<size_t>(I(r.action));
    b.keys[i] = DefaultKey(r);
    b.pads[i] = DefaultPad(r);
    // Deleted and not written as defaults: a missing entry reads as whatever the table's default
    // is at the next load.
    prefs.DeleteKey(KeyPref(r.action));
    prefs.DeleteKey(PadPref(r.action));
  }
}

std::string Controls::KeyLabel(Action a) { return Input::ScancodeLabel(KeyOf(a)); }
std::string Controls::PadLabel(Action a) { return Input::ScancodeLabel(PadOf(a)); }

// Clears `loaded` along with the arrays, so the next query reads the store in use by then.
void Controls::Reload() { B() = Bindings{}; }

void Controls::WriteState(nlohmann::json& out) {
  nlohmann::json keys = nlohmann::json::object(), pads = nlohmann::json::object();
  for (const ActionRow& r : kRows) {
    keys[r.name] = KeyLabel(r.action);
    pads[r.name] = PadLabel(r.action);
  }
  out = {{"keys", keys}, {"pad", pads}, {"playMode", PlayModeName(StoredPlayMode())}};
}

const char* PlayModeName(PlayMode m) {
  switch (m) {
    case PlayMode::Keyboard: return "Keyboard";
    case PlayMode::Touch: return "Touch";
    // Auto, and a value outside the enum, both end here.
    default: return "Auto";
  }
}

PlayMode Controls::StoredPlayMode() {
  const int auto_ = static_cast<int>(PlayMode::Auto);
  // The mode is stored as its enum number, so reordering PlayMode would change what saved
  // preferences mean. Count is left out of the accepted range.
  return static_cast<PlayMode>(
      engine::Storage::Prefs().GetIntIn(engine::kControlsPref, 0, static_cast<int>(PlayMode::Count) - 1, auto_, auto_));
}

bool Controls::KeyboardPlay(PlayMode m, bool touchscreen) {
  // The decision is the engine's; here its answer is only compared with "keyboard". The mode goes
  // over as a number, which ties PlayMode's order to the engine's reading of it.
  return engine::ResolveControls("", static_cast<int>(m), touchscreen) == "keyboard";
}

void Controls::SetPlayMode(PlayMode m) { engine::Storage::Prefs().SetInt(engine::kControlsPref, static_cast<int>(m)); }

}  // namespace zanshin
