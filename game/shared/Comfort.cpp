/*
 * Caches the player's comfort choices in one static record, filled from the preferences the first
 * time C() is called. The setters change the record and the stored value together, so the two stay
 * in step. Text size also has to be pushed into engine::Text::sizeScale, which happens on loading
 * and on each accepted change.
 */
#include "game/shared/Comfort.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Text.h"

namespace zanshin {

namespace {

struct Choices {
  bool loaded = false;
  bool screenShake = true;
  bool reducedFlashes = false;
  int textSize = 100;
};

bool Listed(int percent) {
  return std::find(Comfort::kTextSizes.begin(), Comfort::kTextSizes.end(), percent) != Comfort::kTextSizes.end();
}

void Apply(const Choices& c) { engine::Text::sizeScale = static_cast<float>(c.textSize) / 100.0f; }

Choices& C() {
  static Choices c;
  if (c.loaded) return c;
  c.loaded = true;
  engine::PrefStorage& prefs = engine::Storage::Prefs();
  c.screenShake = prefs.GetIntIn("ScreenShake", 0, 1, 1, 1) == 1;
  c.reducedFlashes = prefs.GetIntIn("ReducedFlashes", 0, 1, 0, 0) == 1;
  const int size = prefs.GetIntIn("TextSize", Comfort::kTextSizes.front(), Comfort::kTextSizes.back(), 100, 100);
  // The range check alone lets through sizes between the listed ones: a stored 110 passes it and
  // becomes 100 here.
  c.textSize = Listed(size) ? size : 100;
  Apply(c);
  return c;
}

}  // namespace

bool Comfort::ScreenShake() { return C().screenShake; }
bool Comfort::ReducedFlashes() { return C().reducedFlashes; }
int Comfort::TextSize() { return C().textSize; }

void Comfort::SetScreenShake(bool on) {
  C().screenShake = on;
  engine::Storage::Prefs().SetInt("ScreenShake", on ? 1 : 0);
}

void Comfort::SetReducedFlashes(bool on) {
  C().reducedFlashes = on;
  engine::Storage::Prefs().SetInt("ReducedFlashes", on ? 1 : 0);
}

void Comfort::SetTextSize(int percent) {
  // An unlisted size changes nothing, which keeps NextTextSize's search from ever missing.
  if (!Listed(percent)) return;
  C().textSize = percent;
  Apply(C());
  engine::Storage::Prefs().SetInt("TextSize", percent);
}

int Comfort::NextTextSize(int step) {
  const auto it = std::find(kTextSizes.begin(), kTextSizes.end(), TextSize());
  const int n = static_cast<int>(kTextSizes.size());
  const int i = static_cast<int>(it - kTextSizes.begin());
  // The second modulo handles negative steps: from 100 (index 0) a step of -1 gives (-1 + 3) % 3 =
  // 2, so 150.
  return kTextSizes[static_cast<size_t>(((i + step) % n + n) % n)];
}

void Comfort::Rumble(float strength, int ms) {
  if (engine::OpenPadCount() == 0) return;
  // Read from the preferences on each call and not cached, so a changed setting counts at once.
  if (engine::Storage::Prefs().GetIntIn("Vibration", 0, 1, 1, 0) == 1) engine::RumblePads(strength, ms);
}

void Comfort::Reload() {
  // Only empties the cache; the stored size reaches the text again at the next call that goes
  // through C().
  C() = Choices{};
  engine::Text::sizeScale = 1.0f;
}

void Comfort::WriteState(nlohmann::json& out) {
  const Choices& c = C();
  out = {{"screenShake", c.screenShake}, {"reducedFlashes", c.reducedFlashes}, {"textSize", c.textSize / 100.0}};
}

}  // namespace zanshin
