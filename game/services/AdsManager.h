#pragma once
// The rewarded-video manager, alive for the whole run of the application. For now it
// keeps the death counter that governs the gift resurrection: the death menu adds one
// each time it opens and the gift resurrection resets it. The counter is not stored.
//
//   Manager<AdsManager>()    the one manager (the first one wins and survives scene loads)
//   deathCounter             death menus opened since the last gift resurrection
//   deathCounterThreshold    the gift is offered only once deathCounter exceeds it
#include <cstdint>

#include "engine/core/Component.h"

namespace zanshin {

class AdsManager : public engine::Component {
 public:
  int32_t deathCounterThreshold = 3;
  int32_t deathCounter = 0;

  void Start() override;
  void OnDestroy() override;

  std::string_view StateKey() const override { return registered_ ? "AdsManager" : ""; }
  void WriteState(nlohmann::json& out) const override;

 private:
  bool registered_ = false;
};

}  // namespace zanshin
