#pragma once
// Keeps the statistics record for the whole run of the application: loads it once
// when created (if there is a save file) and saves it at every pause, resume and
// quit notice. The first manager registers and survives scene loads; a later one
// stays inert.
//
// A stored record that could not be read whole (a locked file, an unreadable
// folder, a full disk) is never saved over: play goes on with the record marked
// unavailable (said once), and every save first tries the read again; once it
// succeeds, what was gathered meanwhile is folded into the stored record.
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

  // Whether the stored record has been read (or there is none), so saving is safe.
  bool recordAvailable() const { return available_; }
  // Makes saving safe if it can: a record that was out of reach is read again and what
  // was counted meanwhile folded into it. False while it is still out of reach.
  bool PrepareSave();

 private:
  // Reads the stored record into `data`; false when it is out of reach.
  bool ReadStored();
  void SaveIfSafe();

  bool registered_ = false;
  bool available_ = true;
  bool unavailableSaid_ = false;
};

}  // namespace zanshin
