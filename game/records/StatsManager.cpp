/*
 * Saves are refused until the stored record has been read, so counts that began at zero cannot
 * replace it. Awake makes the first read, and the pause and quit notices retry it through
 * SaveIfSafe and PrepareSave. A manager that lost the claim keeps registered_ false, which turns
 * its saves and its release into no-ops.
 */
#include "game/records/StatsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "game/util/Manager.h"

namespace zanshin {

void StatsManager::Awake() {
  if (!ClaimManager(this)) return;
  registered_ = true;
  if (!data) data = StatsData::Instance();
  available_ = ReadStored();
}

bool StatsManager::ReadStored() {
  using engine::storage_detail::FilePresence;
  const FilePresence presence = engine::Storage::Save().Presence();
  // No file counts as success: a save then has nothing to overwrite.
  if (presence == FilePresence::Absent) return true;
  if (presence == FilePresence::Present && data->Load()) return true;
  if (!unavailableSaid_) {
    unavailableSaid_ = true;
    engine::Log::Warning(
        "StatsManager: the saved statistics could not be read; play goes on, and they are not saved until they can be");
  }
  return false;
}

bool StatsManager::PrepareSave() {
  if (!registered_ || !data) return false;
  if (!available_) {
    // What was counted since start began from zero: fold it into the stored record.
    StatsData earned = *data;
    if (!ReadStored()) return false;
    data->FoldIn(earned);
    available_ = true;
    engine::Log::Info("StatsManager: the saved statistics are readable again");
  }
  return true;
}

void StatsManager::SaveIfSafe() {
  if (PrepareSave()) data->Save();
}

void StatsManager::OnDestroy() {
  if (registered_) ReleaseManager(this);
}

void StatsManager::OnApplicationPause(bool /*paused*/) { SaveIfSafe(); }

void StatsManager::OnApplicationQuit() { SaveIfSafe(); }

}  // namespace zanshin
