#pragma once
// Application start for the shared records: the run and statistics records exist
// before any screen reads them, and the state dump shows them with the stored
// preferences.
namespace engine {
class Engine;
}

namespace zanshin {

// The session's stores at its start: a recording session keeps their rows for its
// replays; a playback writes the replay's rows into its fresh data folder. Call after
// the data folder is set and before any record is read; false when a replay's rows
// do not fit the stores.
bool KeepSessionStores();
// RunData::Init and StatsData::Init. Call once at start, after the data folder is set.
void InitRecords();
// State dump entries "RunData", "StatsData" and "preferences".
void AddRecordStateProviders(engine::Engine& engine);

}  // namespace zanshin
