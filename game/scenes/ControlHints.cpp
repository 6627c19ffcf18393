#include "game/scenes/ControlHints.h"

#include <algorithm>
#include <cctype>

#include "game/scenes/PlayControls.h"

namespace zanshin {

std::string KeyName(Action a) {
  std::string s = Controls::KeyLabel(a);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string MoveHint(Action a, const std::string& gesture, bool held) {
  if (!PlayControls::keyboard) return "Touch: " + gesture + ".";
  const std::string hold = held ? "hold " : "";
  std::string pad = Controls::PadLabel(a);
  if (pad.starts_with("Pad ")) pad = pad.substr(4);  // "Gamepad: A", not "Gamepad: Pad A"
  return "Keyboard: " + hold + Controls::KeyLabel(a) + ". Gamepad: " + hold + pad + ".\nTouch or mouse: " + gesture +
         ".";
}

ui::Art KeyCapArt(Action a, glm::vec2 at, float width) {
  if (!PlayControls::keyboard) return {};  // no key cap
  const std::string key = KeyName(a);
  // A long name ("LEFT SHIFT") widens its cap rather than shrinking to nothing.
  const float w = std::max(width, 34.0f * static_cast<float>(key.size()));
  return {"", at, {w, 70}, engine::Color::White(), false, key};
}

}  // namespace zanshin
