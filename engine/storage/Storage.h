#pragma once
// Where the game keeps save.db, prefs.db and leaderboards.db, and the process-wide
// stores for that folder. Main thread only (the worker's jobs reach the stores
// through the same calls, each store holding its own lock).
#include "engine/storage/PrefStorage.h"
#include "engine/storage/SaveStorage.h"
#include "engine/storage/ScoreStore.h"
#include "engine/storage/StoreWorker.h"

#include <cstdint>
#include <filesystem>

namespace engine::Storage {

// The per-user data folder: $XDG_DATA_HOME/zanshin, else ~/.local/share/zanshin.
std::filesystem::path DefaultDataDir();

// Uses `dir` from now on; the first write creates it if missing (false when
// something other than a folder is in its place). The stores
// of the previous folder are closed; the next Save()/Prefs() opens the new ones.
bool SetDataDir(const std::filesystem::path& dir);
// The folder in use: the last SetDataDir, else DefaultDataDir().
std::filesystem::path DataDir();

SaveStorage& Save();   // <data folder>/save.db
PrefStorage& Prefs();  // <data folder>/prefs.db
ScoreStore& Scores();  // <data folder>/leaderboards.db

// The stores' writer (saves, preferences, reports); see StoreWorker.h. The game runs
// it on its own thread; tests and tools run its jobs at once.
StoreWorker& Worker();
// The score reports' own writer: a board read waits for the reports before it, and
// never for a save.
StoreWorker& ReportWorker();
// Counts the changes of data folder: what a writer remembers of the stores (what it
// last stored) belongs to one folder.
std::uint64_t FolderGeneration();

// Closes the stores (they reopen on the next use), after every posted write has run.
// For quitting, and for tests that fork or remove the folder.
void Close();

}  // namespace engine::Storage
