#pragma once
// Keeps the statistics record for the whole run of the application: loads it once
// when created (if there is a save file) and saves it at every pause, resume and
// quit notice. The first manager registers and survives scene loads; a later one
// stays inert.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "game/records/StatsData.h"

namespace zanshin {

class StatsManager : public engine::Component {
 public:
  // The statistics record; the same object as StatsData::Instance() unless set.
  StatsData* data = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  bool registered_ = false;
};

}  // namespace zanshin
