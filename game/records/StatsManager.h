#pragma once
// Keeps the statistics record for the whole run of the application: loads it once
// when created (if there is a save file) and saves it at every pause, resume and
// quit notice. The first manager registers and survives scene loads; a later one
// stays inert.
//
// Saves go through RecordSaver, which adds what changed to what is stored. A stored
// record that could not be read whole at start (a locked file, an unreadable folder)
// is never saved over: play goes on from zero (said once), and what it counts is
// added to the stored record at each save.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "game/records/StatsData.h"

namespace zanshin {

class StatsManager : public engine::Component {
 public:
  // The statistics record; the same object as StatsData::Instance() unless set.
  StatsData* data = nullptr;

  void Awake() override;
  // Takes up what a save found stored beyond this game's own (another game's runs).
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Whether the stored record was read at start (or there was none).
  bool recordAvailable() const { return available_; }

 private:
  // Reads the stored record into `data`; false when it is out of reach.
  bool ReadStored();
  void SaveIfSafe();

  bool registered_ = false;
  bool available_ = true;
  bool unavailableSaid_ = false;
};

}  // namespace zanshin
