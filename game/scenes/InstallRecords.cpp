#include "game/scenes/InstallRecords.h"
#include "game/shared/Comfort.h"
#include "game/shared/Controls.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"
#include "game/audio/Sound.h"
#include "game/menus/GameMenu.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"

namespace zanshin {

void InitRecords() {
  RunData::Init();
  StatsData::Init();
}

void AddRecordStateProviders(engine::Engine& engine) {
  engine.AddStateProvider("RunData", [](nlohmann::json& out) { RunData::Instance()->WriteState(out); });
  engine.AddStateProvider("StatsData", [](nlohmann::json& out) { StatsData::Instance()->WriteState(out); });
  // The player's comfort switches and controls, as they are in force.
  engine.AddStateProvider("comfort", [](nlohmann::json& out) { Comfort::WriteState(out); });
  engine.AddStateProvider("controls", [](nlohmann::json& out) { Controls::WriteState(out); });
  // Only what is stored: an absent key is the game's default.
  engine.AddStateProvider("preferences", [](nlohmann::json& out) {
    engine::PrefStorage& prefs = engine::Storage::Prefs();
    out = nlohmann::json::object();
    for (GamePref p :
         {GamePref::Difficulty, GamePref::Blood, GamePref::Vibration, GamePref::SlowMo, GamePref::Tutorial})
      if (prefs.HasKey(GamePrefKey(p))) out[GamePrefKey(p)] = prefs.GetInt(GamePrefKey(p));
    for (SoundPrefs p : {SoundPrefs::SfxVolume, SoundPrefs::VoiceVolume, SoundPrefs::MusicVolume})
      if (prefs.HasKey(SoundPrefKey(p))) out[SoundPrefKey(p)] = prefs.GetFloat(SoundPrefKey(p), 1.0f);
  });
}

}  // namespace zanshin
