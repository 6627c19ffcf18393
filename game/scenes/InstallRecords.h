#pragma once
// Application start for the shared records: the run and statistics records exist
// before any screen reads them, and the state dump shows them with the stored
// preferences.
namespace engine {
class Engine;
}

namespace zanshin {

// RunData::Init and StatsData::Init. Call once at start, after the data folder is set.
void InitRecords();
// State dump entries "RunData", "StatsData" and "preferences".
void AddRecordStateProviders(engine::Engine& engine);

}  // namespace zanshin
