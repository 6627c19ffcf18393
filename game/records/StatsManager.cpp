#include "game/records/StatsManager.h"

#include "engine/core/Engine.h"
#include "engine/storage/Storage.h"
#include "game/util/Manager.h"

namespace zanshin {

void StatsManager::Awake() {
  if (!ClaimManager(this)) return;
  registered_ = true;
  if (!data) data = StatsData::Instance();
  if (engine::Storage::Save().SaveFileExists()) data->Load();
}

void StatsManager::OnDestroy() {
  if (registered_) ReleaseManager(this);
}

void StatsManager::OnApplicationPause(bool /*paused*/) {
  if (registered_ && data) data->Save();
}

void StatsManager::OnApplicationQuit() {
  if (registered_ && data) data->Save();
}

}  // namespace zanshin
