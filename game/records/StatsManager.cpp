#include "game/records/StatsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "game/records/RecordSaver.h"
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
  if (presence == FilePresence::Absent) return true;
  if (presence == FilePresence::Present && data->Load()) {
    RecordSaver::Loaded(*data);
    return true;
  }
  if (!unavailableSaid_) {
    unavailableSaid_ = true;
    engine::Log::Warning(
        "StatsManager: the saved statistics could not be read; play goes on, and they are not saved until they can be");
  }
  return false;
}

void StatsManager::Update() {
  if (registered_ && data && RecordSaver::StoredWaiting()) RecordSaver::TakeStored(*data);
}

void StatsManager::SaveIfSafe() {
  // What was counted since start is added to the stored record, even one that could
  // not be read at start: the save never writes over what it did not read.
  if (!registered_ || !data) return;
  RecordSaver::SaveNow();
  RecordSaver::TakeStored(*data);
}

void StatsManager::OnDestroy() {
  if (registered_) ReleaseManager(this);
}

void StatsManager::OnApplicationPause(bool /*paused*/) { SaveIfSafe(); }

void StatsManager::OnApplicationQuit() { SaveIfSafe(); }

}  // namespace zanshin
