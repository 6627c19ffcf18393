// The preference storage over any bytes as prefs.db: reads give a stored value
// or the default, never NaN, and a value set reads back.
#include <cmath>

#include "FuzzTarget.h"
#include "StoreFuzz.h"
#include "engine/storage/PrefStorage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = fuzz::TheScratch().Fresh("prefs.db", data, size);
  engine::PrefStorage prefs(file);
  for (const char* key : {"Difficulty", "Blood", "SfxVolume", "MusicVolume"}) {
    (void)prefs.GetInt(key, 3);
    (void)prefs.GetIntIn(key, 0, 1, 1, 0);
    fuzz::Expect(!std::isnan(prefs.GetFloat(key, 0.5f)), "a float preference is never NaN");
    const float held = prefs.GetFloatIn(key, 0.0f, 1.0f, 1.0f);
    fuzz::Expect(held >= 0.0f && held <= 1.0f, "a ranged preference is in its range");
    (void)prefs.HasKey(key);
  }
  if (prefs.SetInt("Difficulty", 4)) fuzz::Expect(prefs.GetInt("Difficulty", 0) == 4, "a set int reads back");
  if (prefs.SetFloat("SfxVolume", 0.25f))
    fuzz::Expect(prefs.GetFloat("SfxVolume", 1.0f) == 0.25f, "a set float reads back");
  (void)prefs.DeleteKey("Blood");
  return 0;
}
