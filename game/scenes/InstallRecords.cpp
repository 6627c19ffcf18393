/*
 * Moves the rows of the save and preference stores into and out of replays, starts the shared
 * records and registers their state dump entries. KeepSessionStores takes one of three paths: a
 * playback writes the replay's rows through WriteRows, an active recorder is handed the rows that
 * AddRows collects, and any other session returns true untouched. It belongs before InitRecords,
 * so that the records start on stores that already hold the replay's values.
 */
#include "game/scenes/InstallRecords.h"
#include "game/shared/Comfort.h"
#include "game/shared/Controls.h"

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/app/Replay.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "game/audio/Sound.h"
#include "game/menus/GameMenu.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"

namespace zanshin {

namespace {

// The stored rows of one store, as a replay keeps them.
void AddRows(const char* store, const engine::storage_detail::KvSnapshot& snapshot,
             std::vector<engine::ReplayStoreRow>& out) {
  using Lookup = engine::storage_detail::KvLookup;
  for (const auto& [key, row] : snapshot.rows) {
    if (row.status != Lookup::Status::Found) continue;
    nlohmann::json value;
    // Strings and floats have fields of their own; every other type is read from the integer
    // field. That is why WriteRows expects a bool as the whole number 0 or 1.
    if (row.type == "string")
      value = row.text;
    else if (row.type == "float")
      value = row.real;
    else
      value = row.integer;
    out.push_back({store, key, row.type, std::move(value)});
  }
}

// Writes a replay's stored rows into the playback's fresh stores, each through the
// store's own typed setter. False at the first row that does not fit its type.
bool WriteRows(const std::vector<engine::ReplayStoreRow>& rows) {
  // Save rows gather in a batch that is committed after the last row has passed, while preference
  // rows are set at once. A row that does not fit returns before the commit, but preferences from
  // earlier rows have been set by then.
  auto batch = engine::Storage::Save().BeginBatch();
  engine::PrefStorage& prefs = engine::Storage::Prefs();
  for (const auto& r : rows) {
    // A value that is not a number leaves number at 0.0 and whole false, so it fails each numeric
    // case below. A double holds every int32 exactly, so the range test is exact: 2147483647
    // passes and 2147483648 does not.
    const double number = r.value.is_number() ? r.value.get<double>() : 0.0;
    const bool whole = r.value.is_number_integer();
    auto fits32 = [&] { return whole && number >= INT32_MIN && number <= INT32_MAX; };
    if (r.store == "save") {
      if (r.type == "int32" && fits32())
        batch.SetInt(r.key, r.value.get<int32_t>());
      else if (r.type == "int64" && whole)
        batch.SetLong(r.key, r.value.get<int64_t>());
      else if (r.type == "bool" && whole && (number == 0 || number == 1))
        batch.SetBool(r.key, number == 1);
      else if (r.type == "float" && r.value.is_number())
        batch.SetFloat(r.key, static_cast<float>(number));
      else if (r.type == "string" && r.value.is_string())
        batch.SetString(r.key, r.value.get<std::string>());
      else
        return false;
    } else if (r.type == "int" && fits32()) {
      if (!prefs.SetInt(r.key, r.value.get<int32_t>())) return false;
    } else if (r.type == "float" && r.value.is_number()) {
      if (!prefs.SetFloat(r.key, static_cast<float>(number))) return false;
    } else {
      return false;
    }
  }
  // With no save rows there is nothing to commit, and that counts as success.
  return batch.Size() == 0 || batch.Commit();
}

}  // namespace

bool KeepSessionStores() {
  // Playback is tested first, so a session that plays a replay never reaches the recorder branch.
  if (const engine::Replay* replay = engine::PlayingReplay()) {
    if (WriteRows(replay->stores)) return true;
    engine::Log::Error("Replay: its stored values do not fit the stores");
    return false;
  }
  if (!engine::Recorder().active()) return true;
  std::vector<engine::ReplayStoreRow> rows;
  AddRows("save", engine::Storage::Save().ReadRows(), rows);
  AddRows("prefs", engine::Storage::Prefs().ReadRows(), rows);
  engine::Recorder().SetStores(std::move(rows));
  return true;
}

void InitRecords() {
  RunData::Init();
  StatsData::Init();
}

void AddRecordStateProviders(engine::Engine& engine) {
  // The instance is looked up when the provider runs, not when it is registered, so no pointer to
  // the record is held here.
  engine.AddStateProvider("RunData", [](nlohmann::json& out) { RunData::Instance()->WriteState(out); });
  engine.AddStateProvider("StatsData", [](nlohmann::json& out) { StatsData::Instance()->WriteState(out); });
  // The player's comfort switches and controls, as they are in force.
  engine.AddStateProvider("comfort", [](nlohmann::json& out) { Comfort::WriteState(out); });
  engine.AddStateProvider("controls", [](nlohmann::json& out) { Controls::WriteState(out); });
  // Only what is stored: an absent key is the game's default.
  engine.AddStateProvider("preferences", [](nlohmann::json& out) {
    engine::PrefStorage& prefs = engine::Storage::Prefs();
    // Starting from an empty object makes the entry {} when none of these keys is stored.
    out = nlohmann::json::object();
    for (GamePref p :
         {GamePref::Difficulty, GamePref::Blood, GamePref::Vibration, GamePref::SlowMo, GamePref::Tutorial})
      if (prefs.HasKey(GamePrefKey(p))) out[GamePrefKey(p)] = prefs.GetInt(GamePrefKey(p));
    for (SoundPrefs p : {SoundPrefs::SfxVolume, SoundPrefs::VoiceVolume, SoundPrefs::MusicVolume})
      if (prefs.HasKey(SoundPrefKey(p))) out[SoundPrefKey(p)] = prefs.GetFloat(SoundPrefKey(p), 1.0f);
  });
}

}  // namespace zanshin
