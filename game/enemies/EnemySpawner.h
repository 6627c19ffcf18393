#pragma once
// Releases enemies in escalating tiers at difficulty-scaled delays.
#include "engine/core/Component.h"

namespace zanshin {

class EnemySpawner : public engine::Component {
 public:
  bool isActive = false;
  float startDelay = 3.0f;
  int currEnemyCounter = 0;

  void ResetSpawner();
  void StartEnemyGenerator();
  void Stop();
  // A graded kill counts towards the tier.
  void UpdateEnemyCounter();

  void WriteState(nlohmann::json& out) const override;
  std::string_view StateKey() const override { return "EnemySpawner"; }

 private:
  engine::Routine EnemyGenerator();
};

}  // namespace zanshin
